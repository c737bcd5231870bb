// A core module without "DVRGetLIBMgr".
extern "C" __attribute__((visibility("default"))) int CoreModuleVersion() { return 1; }
