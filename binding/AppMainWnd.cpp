/*
 * Looks up the calling thread's main window through its thread object.
 */
#include "binding/AppMainWnd.h"

#include "platform/win/Wnd.h"

CWnd* GetAppMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}
