/*
 * Stores code and message; an empty message becomes, for example, "LException -43".
 */
#include "LException.h"

LException::LException(ExceptionCode code, std::string what)
    : mErrorCode(code), mMessage(what.empty() ? "LException " + std::to_string(code) : std::move(what)) {}
