#pragma once
// Makes the pin clock turn the program's pins (CPin and its subclasses). Runs while the program
// starts; callable again where something else was installed in between.

void InstallPinClockPins();
