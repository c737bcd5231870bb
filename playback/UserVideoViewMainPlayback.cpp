/*
 * Runs the playback page's view around the video wall: it finds the wall in the theme, observes
 * it, builds a context menu and restores the picture ratio and info bar from the settings. Events
 * enter through OnEvent, which passes menu names to the host and tries the rest as commands, mouse
 * events and video window events in turn. The wall reports back through the observer methods,
 * which keep buttons and menu items in step. The full window flag is shared by the commands, the
 * layout and FullWindow. What creation registers with the wall and the menu must be undone before
 * the view goes, so both DestroyElement and the destructor do it.
 */
#include "playback/UserVideoViewMainPlayback.h"

#include "binding/ElementHelpers.h"
#include "binding/ElementText.h"
#include "binding/ThemeEventMouse.h"
#include "frame/CreateByName.h"
#include "frame/IDVRObject.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/theme/IThemeMenuEx.h"
#include "platform/theme/ThemeFullWindow.h"
#include "platform/win/Gdi.h"
#include "platform/win/Kernel.h"
#include "platform/win/Paint.h"
#include "playback/IQxVideoPlayback.h"
#include "wall/VideoWindowEvent.h"

namespace {

constexpr const char* kSection = "Playback";
constexpr const char* kShowRatioKey = "ShowVideoRation";
constexpr const char* kRatioWidthKey = "VideoRatioW";
constexpr const char* kRatioHeightKey = "VideoRatioH";
constexpr const char* kVideoInfoKey = "VideoInfo";
constexpr const char* kFullWindow = "FullWindow";
constexpr const char* kCloseVideo = "Menu_CloseVideo";
constexpr const char* kOpenVideo = "Menu_OpenVideo";
constexpr const char* kShowVideoInfo = "Menu_ShowVideoInfo";
constexpr const char* kRatioGroup = "size";
// The one menu state in which OnSelectChanged may enable the open and close items.
constexpr int kPlayingMenuState = 3;
// Included in the search: SetLayoutLimit tries the names Layout_0 to Layout_64.
constexpr int kLastLayoutButton = 64;

// The aspect ratios in menu order. A text marked as a key is a resource key of the theme's texts.
struct Ratio {
  // Serves as menu item name and as command name, and must equal "Size_" plus the two numbers
  // below, because CreateElement builds it from the stored values: 16 and 9 give Size_16_9.
  const char* key;
  const char* text;
  bool textIsKey;
  int width;
  int height;
};
constexpr Ratio kRatios[] = {
    {"Size_-1_-1", "Main_43", true, -1, -1},
    {"Size_4_3", "4:3", false, 4, 3},
    {"Size_16_9", "16:9", false, 16, 9},
    {"Size_0_0", "Sys_AutoFit", true, 0, 0},
};

// Returns null for an unknown key, which OnCommand uses to tell ratio commands from others.
const Ratio* FindRatio(const CString& key) {
  for (const Ratio& ratio : kRatios)
    if (key == ratio.key) return &ratio;
  return nullptr;
}

// The theme's text of a resource key, or the key itself.
CString ResourceText(const char* key) { return GetThemeString(key, key); }

}  // namespace

CUserVideoViewMainPlayback::CUserVideoViewMainPlayback() : m_strSection(kSection) {}

CUserVideoViewMainPlayback::~CUserVideoViewMainPlayback() {
  // Sound behaviour: the view leaves the wall's list and gives its menu back, also when its
  // element was never destroyed.
  if (m_pVideoView) m_pVideoView->DelObject(static_cast<IVideoView_Observer*>(this));
  // Cleared here and in DestroyElement, so whichever cleanup runs second finds nothing left to
  // leave.
  m_pVideoView = nullptr;
  ReleaseContextMenu();
  if (m_pFullWindow) {
    m_pFullWindow->Close();
    m_pFullWindow->Release();
    m_pFullWindow = nullptr;
  }
}

// ---- theme element ------------------------------------------------------------------------------

int CUserVideoViewMainPlayback::CreateElement(IThemeElement* parent) {
  CThemeControlUserBase::CreateElement(parent);
  OutputDebugStringA("\nCVideoViewMain::CreateElement start");
  // On a second creation the view leaves the old wall before the pointer is replaced; afterwards
  // it could no longer be reached.
  if (m_pVideoView) m_pVideoView->DelObject(static_cast<IVideoView_Observer*>(this));
  m_pVideoView = dynamic_cast<IVideoView*>(FindElement("VideoView"));
  if (m_pVideoView) {
    m_pVideoView->AddObject(static_cast<IVideoView_Observer*>(this));
    ::UpdatePageButtons(this, m_pVideoView->HasPages());
    m_pVideoView->SetLayout("Layout_4", 0);
  } else {
    OutputDebugStringA("\nCVideoViewMain::CreateElement VideoView = NULL");
  }

  // A second creation makes the menu afresh rather than adding its items twice.
  ReleaseContextMenu();
  IDVRObject* object = CreateDVRObject("CThemeMenuEx", nullptr, 0);
  m_pContextMenu = dynamic_cast<IThemeMenuEx*>(object);
  // An object without the menu interface would have no owner after this point, so its reference is
  // given back. The view then works without a menu, and later uses test the pointer.
  if (!m_pContextMenu && object) object->Release();
  if (m_pContextMenu) m_pContextMenu->Attach(this);

  CDataEnvironment* env = CDataEnvironment::GetData();
  if (m_pContextMenu) {
    // The ratio and full window items appear unless the setting holds something other than 1. The
    // open and close items are added in either case.
    if (env->GetIniData(m_strSection, kShowRatioKey, 1) == 1) {
      for (const Ratio& ratio : kRatios)
        m_pContextMenu->AddItem(ratio.key,
                                ratio.textIsKey ? ResourceText(ratio.text) : CString(ratio.text),
                                ratio.key, kRatioGroup);
      m_pContextMenu->AddSeparatorEx("1");
      m_pContextMenu->AddItem(kFullWindow, ResourceText("Sys_FullWindow"), kFullWindow, "");
    }
    m_pContextMenu->AddSeparator();
    // This name and the next begin with "Menu_", so OnEvent hands them to the host and OnCommand
    // never sees them.
    m_pContextMenu->AddItem(kCloseVideo, ResourceText("Sys_CloseVideo"), kCloseVideo, "");
    m_pContextMenu->AddItem(kOpenVideo, ResourceText("Sys_OpenVideo"), kOpenVideo, "");
  }

  const int info = env->GetIniData(m_strSection, kVideoInfoKey, 1);
  SetMenuCheck(kShowVideoInfo, info);
  m_bShowInfo = info;
  // The tool bar's item shows the state the flag starts from.
  if (auto* item = dynamic_cast<IThemeControlMenuItem*>(FindElement(kShowVideoInfo)))
    item->SetIsChecked(info != 0);
  if (m_pVideoView) m_pVideoView->EnableInfoBar(info);

  // With nothing stored both values are -1, which gives Size_-1_-1, the first entry of the table.
  // A stored pair that is not in the table, such as 5 and 4, is refused by SetVideoRatio and
  // leaves the wall's ratio alone.
  const int width = env->GetIniData(m_strSection, kRatioWidthKey, -1);
  const int height = env->GetIniData(m_strSection, kRatioHeightKey, -1);
  CString key;
  key.Format("Size_%d_%d", width, height);
  SetVideoRatio(key);
  return 0;
}

int CUserVideoViewMainPlayback::DestroyElement() {
  // Sound behaviour: the wall's object may outlive the view (the controller and the host hold
  // it), so the view leaves its observer list.
  if (m_pVideoView) m_pVideoView->DelObject(static_cast<IVideoView_Observer*>(this));
  m_pVideoView = nullptr;
  // Only closed here; the reference is kept until the destructor releases it.
  if (m_pFullWindow) m_pFullWindow->Close();
  // Sound behaviour: the menu raises its events at this view through a plain pointer; it is
  // detached, closed and given back.
  ReleaseContextMenu();
  return CThemeControlBase::DestroyElement();
}

// Claims all the space on offer, whatever the base class measured.
CSize CUserVideoViewMainPlayback::Measure(CSize available) {
  CThemeControlBase::Measure(available);
  return available;
}

void CUserVideoViewMainPlayback::Arrange(CRect rect) {
  // In full window the parent's rectangle is replaced by the screen's size less 2 in each
  // direction: 1920 by 1080 gives 0, 0, 1918, 1078.
  if (m_bFullWindowOn == 1) {
    HDC screen = ::GetDC(nullptr);
    const int width = ::GetDeviceCaps(screen, HORZRES);
    const int height = ::GetDeviceCaps(screen, VERTRES);
    ::ReleaseDC(nullptr, screen);
    rect = CRect(0, 0, width - 2, height - 2);
  }
  CThemeControlBase::Arrange(rect);
}

// The order of the steps decides who gets an event, since the first taker ends the search.
// Returning 1 means taken.
int CUserVideoViewMainPlayback::OnEvent(IThemeEvent* event) {
  if (!event) return 0;
  const CString name = event->GetName();
  // 1. Menu items are the host's.
  if (name.Find("Menu_") == 0) {
    if (m_pMsg) m_pMsg->OnPreEvent(name);
    return 1;
  }
  // 2. Commands by name.
  if (OnCommand(event)) return 1;
  // 3. The mouse: every event is taken; a right press opens the context menu.
  if (auto* mouse = dynamic_cast<CThemeEventMouse*>(event)) {
    if (mouse->GetCode() == EThemeEventMouse_RButtonDown && m_bContextMenuEnable && m_pContextMenu)
      m_pContextMenu->PopUp();
    return 1;
  }
  // 4. A video window's event.
  return ::OnVideoWindowEvent(this, m_pVideoView, event) ? 1 : 0;
}

// Tries the view's own names first, then the wall's commands. Returning 0 lets OnEvent go on with
// the mouse and the video windows.
int CUserVideoViewMainPlayback::OnCommand(IThemeEvent* event) {
  if (!event) return 0;
  const CString name = event->GetName();
  if (name == "ShowScale") {
    if (auto* popup = dynamic_cast<IThemeControlPopup*>(FindElement("Popup_ShowScale"))) {
      popup->SetPlacementTarget(event->GetSender());
      popup->SetIsOpen(1);
    }
    return 1;
  }
  if (FindRatio(name)) {
    SetVideoRatio(name);
    return 1;
  }
  if (name == kFullWindow) {
    FullWindow(m_bFullWindowOn == 0 ? 1 : 0);
    return 1;
  }
  if (name == "ShowVideoInfo") {
    ShowVideoInfo(m_bShowInfo ? 0 : 1);
    return 1;
  }
  if (OnWallCommand(m_pVideoView, name)) return 1;
  if (name == "FullWindowOn") {
    FullWindow(1);
    return 1;
  }
  if (name == "FullWindowOff") {
    FullWindow(0);
    return 1;
  }
  // In full window the remaining named events go to the host and count as taken, so they do not
  // reach the later steps of OnEvent.
  if (!name.IsEmpty() && m_bFullWindowOn == 1) {
    if (m_pMsg) m_pMsg->OnCommand(event);
    return 1;
  }
  return 0;
}

// ---- IQxVideoViewMain ---------------------------------------------------------------------------

void CUserVideoViewMainPlayback::SetMsg(IQxVideoViewMainMsg* msg) { m_pMsg = msg; }

void CUserVideoViewMainPlayback::ShowToolBar(int show) {
  // State 0 shows an element and 2 hides it, as in SetLayoutLimit.
  SetVisibilityStateByName(this, "VideoViewToolBar", show ? 0 : 2);
  UpdateLayout();
}

IVideoView* CUserVideoViewMainPlayback::GetVideoView() { return m_pVideoView; }

void CUserVideoViewMainPlayback::SetMenu(IThemeElement* menu) { m_pMenuElement = menu; }

// Switches the menu check, the button, the flag and the host together, so that each way in or out
// of full window leaves them agreeing. Switching on can block for as long as the full window is
// open.
void CUserVideoViewMainPlayback::FullWindow(BOOL on) {
  if (!on) {
    SetMenuCheck(kFullWindow, 0);
    SetCheckByName(this, kFullWindow, 0);
    // Cleared before UpdateLayout, since Arrange would otherwise still use the screen's size.
    m_bFullWindowOn = 0;
    if (m_pFullWindow) m_pFullWindow->Close();
    if (m_pMsg) m_pMsg->OnFullWindow(0);
    UpdateLayout();
    return;
  }
  SetMenuCheck(kFullWindow, 1);
  SetCheckByName(this, kFullWindow, 1);
  if (m_pMsg) m_pMsg->OnFullWindow(1);
  // Set before the window runs, because Arrange and OnCommand read it while the nested loop is
  // active.
  m_bFullWindowOn = 1;
  // A window that already exists needs only a new layout; a second nested loop must not be
  // started.
  if (m_pFullWindow) {
    UpdateLayout();
    return;
  }
  // Sound behaviour: the view holds itself while the nested loop runs, so a host that lets it go
  // from inside the loop does not pull it away.
  AddRef();
  // Does not return until the nested loop ends, so the lines below belong to leaving full window.
  // Release has to stay last, as no member may be touched after it.
  RunFullWindow(m_pFullWindow, this);
  SetMenuCheck(kFullWindow, 0);
  UpdateLayout();
  Release();  // may delete this view
}

IThemeElement* CUserVideoViewMainPlayback::GetThemeElement() { return this; }

// Shows the layout buttons up to n and, if there is no button for n itself, the next larger one
// too. With buttons 1, 4, 6, 9 and 16, a limit of 6 shows 1, 4 and 6; a limit of 5 shows the same
// three, 6 being the first above it.
void CUserVideoViewMainPlayback::SetLayoutLimit(int n) {
  // For a limit of 1 the flag starts set, so no larger button is shown even if Layout_1 is
  // missing.
  int shownAbove = n == 1 ? 1 : 0;
  for (int i = 0; i <= kLastLayoutButton; ++i) {
    CString name;
    name.Format("Layout_%d", i);
    // A number without a button is passed over before the flag is touched, so n counts as shown
    // only if its button exists.
    if (!FindElement(name)) continue;
    if (i <= n) {
      if (i == n) shownAbove = 1;
      SetVisibilityStateByName(this, name, 0);
    } else if (!shownAbove) {
      shownAbove = 1;
      SetVisibilityStateByName(this, name, 0);
    } else {
      SetVisibilityStateByName(this, name, 2);
    }
  }
  UpdateLayout();
}

void CUserVideoViewMainPlayback::ArrangeVideoView() {
  if (m_pVideoView) m_pVideoView->RefreshLayout();
}

void CUserVideoViewMainPlayback::AddUserElement(IThemeElement* element) {
  // The panel takes the element; the view is laid out again so that it shows at once.
  if (AddElementToPanel(dynamic_cast<IThemePanel*>(FindElement("UserElement")), element))
    UpdateLayout();
}

void CUserVideoViewMainPlayback::SetContextMenuEnable(int enable) { m_bContextMenuEnable = enable; }

void CUserVideoViewMainPlayback::SetVideoPlayback(IQxVideoPlayback* playback) {
  m_pPlayback = playback;
}

// Only stored; the menu items follow at the next OnSelectChanged.
void CUserVideoViewMainPlayback::SetMenuState(int state) { m_nMenuState = state; }

// ---- IVideoView_Observer ------------------------------------------------------------------------

int CUserVideoViewMainPlayback::OnSelectChanged(int, int newId) {
  // With no playback set or a negative id the items keep their present state.
  if (!m_pPlayback || newId < 0) return 0;
  // At most one of the two items ends up enabled: opening for a closed window, closing for an open
  // one that IsMultiWindow accepts. In any other menu state both are disabled.
  if (m_nMenuState != kPlayingMenuState) {
    SetMenuEnabled(kOpenVideo, 0);
    SetMenuEnabled(kCloseVideo, 0);
  } else if (m_pPlayback->IsVideoWindowOpen(newId)) {
    SetMenuEnabled(kOpenVideo, 0);
    SetMenuEnabled(kCloseVideo, m_pPlayback->IsMultiWindow(newId) ? 1 : 0);
  } else {
    SetMenuEnabled(kCloseVideo, 0);
    SetMenuEnabled(kOpenVideo, 1);
  }
  return 0;
}

int CUserVideoViewMainPlayback::OnPageChanged() {
  if (!m_pVideoView) return 0;
  SetElementEnabledByName(this, "VideoPagePre", m_pVideoView->CanPrevPage(0));
  SetElementEnabledByName(this, "VideoPageNext", m_pVideoView->CanNextPage(0));
  return 0;
}

int CUserVideoViewMainPlayback::OnLayoutChanged(CString layoutName) {
  ::SetIsChecked(dynamic_cast<IThemeControlToggleButton*>(FindElement(layoutName)), 1);
  if (m_pVideoView) ::UpdatePageButtons(this, m_pVideoView->HasPages());
  return 0;
}

int CUserVideoViewMainPlayback::OnExitFullWindow() {
  // Goes through FullWindow so that the flag, the checks and the host follow when the wall asks to
  // leave.
  FullWindow(0);
  return 0;
}

int CUserVideoViewMainPlayback::OnFullWindowChanged(bool) { return 0; }

int CUserVideoViewMainPlayback::OnRightClick(int) { return 0; }

// ---- own operations -----------------------------------------------------------------------------

int CUserVideoViewMainPlayback::SetVideoRatio(CString key) {
  if (!m_pVideoView || key.IsEmpty()) return 0;
  const Ratio* ratio = FindRatio(key);
  // An unknown key returns before anything is changed, so only ratios of the table are ever stored
  // from here.
  if (!ratio) return 0;
  SetMenuCheck(ratio->key, 1);
  m_pVideoView->SetVideoRatio(ratio->width, ratio->height, 0);
  CDataEnvironment* env = CDataEnvironment::GetData();
  // Stored for the next CreateElement, which reads both numbers back and builds the key from them.
  // That call comes through here as well and writes the same pair again.
  env->SetIniDataUser(kSection, kRatioWidthKey, ratio->width);
  env->SetIniDataUser(kSection, kRatioHeightKey, ratio->height);
  return 1;
}

void CUserVideoViewMainPlayback::ShowVideoInfo(int on) {
  // Sound behaviour: the switch keeps its own state, so "ShowVideoInfo" toggles also when the
  // item "Menu_ShowVideoInfo" is missing; the item's check follows when it is there.
  m_bShowInfo = on;
  if (auto* item = dynamic_cast<IThemeControlMenuItem*>(FindElement(kShowVideoInfo)))
    item->SetIsChecked(on != 0);
  if (m_pVideoView) {
    m_pVideoView->EnableInfoBar(on);
    m_pVideoView->Arrange(0);
  }
}

// ---- helpers ------------------------------------------------------------------------------------

void CUserVideoViewMainPlayback::SetMenuCheck(const char* name, int check) {
  // Without a menu this does nothing, so callers need no test of their own.
  if (m_pContextMenu) m_pContextMenu->SetItemCheck(name, check);
}

void CUserVideoViewMainPlayback::SetMenuEnabled(const char* name, int enable) {
  if (m_pContextMenu) m_pContextMenu->SetItemEnabled(name, enable);
}

// Safe to repeat: creation, destruction and the destructor all call it, and without a menu it
// returns at once.
void CUserVideoViewMainPlayback::ReleaseContextMenu() {
  if (!m_pContextMenu) return;
  IThemeMenuEx* menu = m_pContextMenu;
  // The member is cleared first, so anything that calls back into the view during the close finds
  // no menu. Detaching comes before closing so that the menu no longer has this view as its
  // target.
  m_pContextMenu = nullptr;
  menu->Attach(nullptr);
  if (menu->IsPoppedUp()) menu->CloseMenu();
  if (auto* object = dynamic_cast<IDVRObject*>(menu)) object->Release();
}
