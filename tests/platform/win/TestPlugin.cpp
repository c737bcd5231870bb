// A tiny shared object for the module-loading tests.
extern "C" __attribute__((visibility("default"))) int TestPluginValue() { return 4242; }
extern "C" {
__attribute__((visibility("default"))) int TestPluginData = 7;
}
