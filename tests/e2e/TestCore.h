// Stand-ins for the host's core module, built under other names and copied into a test folder as
// "CORVANE.CORE". The recording one keeps a line per RegisterLIB call:
//   "lib=<address> count=<classes> name=<name> value=<value> version=<version> entry=<0|1>"
// where entry says whether the module entry's trace had been written by then.
#pragma once

extern "C" __attribute__((visibility("default"))) const char* TestCoreRegistrations();
