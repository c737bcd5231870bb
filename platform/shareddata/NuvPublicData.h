// The shared-data library ("NuvPublicData"): the environment and its settings, INI files,
// tracing and small helpers that the module and the host share. Include this one header.
//
//   #include "platform/shareddata/NuvPublicData.h"
//
//   CDataEnvironment* env = CDataEnvironment::GetData();          // folders and settings
//   int layout = env->GetIniData("LiveView", "VideoLayoutCount", 4);
//   env->SetIniDataUser("LiveView", "VideoRatioW", 16);            // kept in the user file
//
//   CFIniFile layouts(path);                                       // any INI file
//   int w = layouts.GetDataInt("Layout_4", "Width", 0);
//
//   CFSystemApi::Trace("\nWQ_Video: %d 双击 ", id);                // trace line
//   CFMessageWnd timer;                                            // hidden window, sink
//   timer.Create(AfxGetMainWnd(), &sink);                          // gets the WM_TIMERs
//   CStringSplit split;                                            // "k=v,k=v;k=v" records
//   split.Init(text);
//   CString fps = split.GetRecordDataCString(0, "framerate");
//   CDataPatrolsManager patrols;                                   // patrol sets and items
//   patrols.Create("Tour", "Morning tour");
//
// Tests read the trace and inject INI write faults through platform/shareddata/TestHooks.h, and
// point the environment at a folder of their own with CDataEnvironment::SetConfigFolder.
//
// The copy members of these classes are inline, so that the video-view module can emit and
// export them under their own names; jsoncpp reaches the module through this library as well.
#pragma once

#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/DataPatrols.h"
#include "platform/shareddata/FChangeType.h"
#include "platform/shareddata/FIniFile.h"
#include "platform/shareddata/FScreenData.h"
#include "platform/shareddata/FString.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/shareddata/FTestTime.h"
#include "platform/shareddata/FUnitChange.h"
#include "platform/shareddata/MemoryDialog.h"
#include "platform/shareddata/MessageWnd.h"
#include "platform/shareddata/StringSplit.h"
