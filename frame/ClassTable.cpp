// The module's composition point: the class objects of every creatable class, in registration
// order, then the object that runs the module entry. Initialisers run in this order under dlopen,
// so the library object (made by the first class object) is registered with the host's manager
// before any class, and every class before the module entry.

#include "frame/IDVRClassObjectImp.h"
#include "frame/ModuleEntry.h"
#include "frame/ModuleLIB.h"
#include "liveview/DlgUserWindowWallLiveView.h"
#include "liveview/QxDlgPopVideo.h"
#include "liveview/VideoPatrolMain.h"
#include "liveview/QxVideoLiveView.h"
#include "liveview/UserVideoViewMainLiveView.h"
#include "liveview/UserVideoViewMainLiveViewMore.h"
#include "liveview/VideoViewMore.h"
#include "platform/win/Kernel.h"
#include "playback/QxVideoPlayback.h"
#include "playback/UserVideoViewMainPlayback.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowLiveView.h"
#include "video/UserVideoWindowPlayback.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowInfoOro.h"
#include "video/VideoWindowMid.h"
#include "wall/DlgVideoLayout.h"
#include "wall/UserVideoLayout.h"
#include "wall/UserWindowWallLiveView.h"
#include "wall/UserWindowWallPlayback.h"
#include "wall/UserWindowWallScreen.h"
#include "wall/WindowLayoutData.h"

namespace {

// Registration table. A row joins it when its class is built; the order is fixed.

IDVRClassObjectImp<CDlgUserWindowWallLiveView> g_DlgUserWindowWallLiveView(
    "CDlgUserWindowWallLiveView", "IDlgUserWindowWallLiveView");
IDVRClassObjectImp<CDlgVideoLayout> g_DlgVideoLayout("CDlgVideoLayout", "0");
IDVRClassObjectImp<CQxDlgPopVideo> g_QxDlgPopVideo("CQxDlgPopVideo", "0");
IDVRClassObjectImp<CQxVideoLiveView> g_QxVideoLiveView("CQxVideoLiveView", "IQxVideoLiveVidew");
IDVRClassObjectImp<CQxVideoPlayback> g_QxVideoPlayback("CQxVideoPlayback", "IQxVideoPlayback");
IDVRClassObjectImp<CUserVideoLayout> g_UserVideoLayout("UserVideoLayout", "0");
IDVRClassObjectImp<CUserVideoTitleInfo> g_UserVideoTitleInfo("UserVideoTitleInfo",
                                                             "IUserVideoTitleInfo");
IDVRClassObjectImp<CUserVideoViewMainLiveView> g_UserVideoViewMainLiveView(
    "UserVideoViewMainLiveView", "IQxVideoViewMain");
IDVRClassObjectImp<CUserVideoViewMainLiveViewMore> g_UserVideoViewMainLiveViewMore(
    "UserVideoViewMainLiveViewMore", "IQxVideoViewMain");
IDVRClassObjectImp<CUserVideoViewMainPlayback> g_UserVideoViewMainPlayback(
    "UserVideoViewMainPlayback", "IQxVideoViewMain");
IDVRClassObjectImp<CUserVideoWindowLiveView> g_UserVideoWindowLiveView("UserVideoWindowLiveView",
                                                                       "IThemeButton");
IDVRClassObjectImp<CUserVideoWindowPlayback> g_UserVideoWindowPlayback("UserVideoWindowPlayback",
                                                                       "IVideoWindow");
IDVRClassObjectImp<CUserWindowWallLiveView> g_UserWindowWallLiveView("UserWindowWallLiveView",
                                                                     "IVideoView");
IDVRClassObjectImp<CUserWindowWallPlayback> g_UserWindowWallPlayback("UserWindowWallPlayback",
                                                                     "IVideoView");
IDVRClassObjectImp<CUserWindowWallScreen> g_UserWindowWallScreen("UserWindowWallScreen",
                                                                 "IUserWindowWallScreen");
IDVRClassObjectImp<CVideoPatrolMain> g_VideoPatrolMain("CVideoPatrolMain", "IVideoPatrolMain");
IDVRClassObjectImp<CVideoViewMore> g_VideoViewMore("CVideoViewMore", "IVideoView");
IDVRClassObjectImp<CVideoWindowInfo> g_VideoWindowInfo("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowInfoOro> g_VideoWindowInfoOro("VideoWindowInfoOro",
                                                      "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_VideoWindowMid("VideoWindowMid", "IThemeButton");
IDVRClassObjectImp<CWindowLayoutData> g_WindowLayoutData("CWindowLayoutData", "IWindowLayoutData");

class ModuleEntryRunner {
 public:
  ModuleEntryRunner() {
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&s_Anchor), &m_Instance);
    // The first class object makes the library object; made here too, so the manager knows the
    // library before the module entry runs however many rows the table has.
    GetModuleLIB();
    DllMain(m_Instance, DLL_PROCESS_ATTACH, nullptr);
  }
  ~ModuleEntryRunner() { DllMain(m_Instance, DLL_PROCESS_DETACH, nullptr); }

 private:
  static const char s_Anchor;
  HMODULE m_Instance = nullptr;
};

const char ModuleEntryRunner::s_Anchor = 0;

ModuleEntryRunner g_ModuleEntryRunner;

}  // namespace
