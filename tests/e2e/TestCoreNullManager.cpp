// A core module whose "DVRGetLIBMgr" has no manager to give.
class ICORVANEMgr;
extern "C" __attribute__((visibility("default"))) ICORVANEMgr* DVRGetLIBMgr() { return nullptr; }
