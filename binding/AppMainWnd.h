// The application's main window, as the module's windows that need a parent ask for it.
//
//   CWnd* parent = GetAppMainWnd();     // null when the thread has no main window
//   window->Create(parent, &sink);
//
// The main window of the calling thread's thread object (AfxGetThread and its GetMainWnd); null
// without a thread object. Not owned. User-interface thread.
#pragma once

class CWnd;

CWnd* GetAppMainWnd();
