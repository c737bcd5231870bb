// The Windows and MFC stand-in, as much of it as the module calls. Include this one header.
//
//   #include "platform/win/WinPlat.h"
//
//   CString name("QXLIB");                       // 8-bit text, code page 936
//   HMODULE core = LoadLibraryA("CORVANE.CORE"); // executable's folder, then the loader's search
//   OutputDebugStringA("DllMain NuvVideoView start ");
//   DWORD now = GetTickCount();                  // the shared clock; manual in tests
//
//   class CCell : public CWnd { ... DECLARE_MESSAGE_MAP() };   // windows, message maps (Wnd.h)
//   cell.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &wall, 10000);
//   cell.SetTimer(1, 400, nullptr);              // WM_TIMER on the shared clock (Timers.h)
//   ::PostMessage(cell, WM_USER + 1, 0, 0);      // queues per thread (MessageQueue.h)
//   CPaintDC dc(&cell);                          // painting into surfaces (Paint.h, Gdi.h)
//
// Tests reach the stand-in's state through platform/win/TestHooks.h, WindowTestHooks.h,
// GdiTestHooks.h and platform/win/Clock.h.
#pragma once

#include "platform/win/Afx.h"
#include "platform/win/CString.h"
#include "platform/win/Clock.h"
#include "platform/win/File.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/OleDateTime.h"
#include "platform/win/Paint.h"
#include "platform/win/Screens.h"
#include "platform/win/Timers.h"
#include "platform/win/WinTypes.h"
#include "platform/win/WinUser.h"
#include "platform/win/Wnd.h"
