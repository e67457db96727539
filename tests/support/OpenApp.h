#pragma once
// The application with the steps of its start that tests drive one by one in reach.

#include "CKinescriberApp.h"

class OpenApp : public CKinescriberApp {
public:
    using CKinescriberApp::CKinescriberApp;
    using CKinescriberApp::Initialize;
    using CKinescriberApp::MakeMenuBar;
    using CKinescriberApp::ShowMissingFontsAlert;
    using CKinescriberApp::StartUp;
};
