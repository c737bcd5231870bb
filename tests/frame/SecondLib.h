// A second library made from the frame's templates, loaded ahead of the test program: it has its
// own library object "SECONDLIB", registered with the host's manager before the program's.
#pragma once

extern "C" __attribute__((visibility("default"))) const char* SecondLibName();
