/*
 * Holds the pointer to the one installed question service, without owning it.
 */
#include "QuestionService.h"

namespace {
QuestionService* sCurrent = nullptr;
}

void QuestionService::Install(QuestionService* service) {
    sCurrent = service;
}

QuestionService* QuestionService::Current() {
    return sCurrent;
}
