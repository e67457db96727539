#include "LSingleDoc.h"

LSingleDoc::LSingleDoc(LCommander* super) : LDocument(super) {}
