#pragma once
// Shows the program's cursor over the ports of its windows (native fields keep their own).

void InstallQtCursors();
