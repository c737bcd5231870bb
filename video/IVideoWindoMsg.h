// IVideoWindoMsg: the sink that receives window messages of a wall and of its video windows
// (1533 stream opened, 1324 stream status, 1025 key, 1034 player notification).
//
//   class Controller : public IVideoWindoMsg {
//     void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) override {
//       if (msg == 1324 && wParam == 1) {
//         auto* status = reinterpret_cast<const NetStreamStatus*>(lParam);   // valid during the
//         call
//         ...
//       }
//     }
//   };
//
// `window` is the sender's window id, -1 for the wall itself. The parameters are pointer wide,
// because some carry pointers that are valid only during the call. Called on the user-interface
// thread. A sink interface: no IDVRInterface base, and not deleted through this type.
#pragma once

#include "frame/DVRExport.h"
#include "platform/win/WinTypes.h"

// The messages a wall sends its sink itself, always with window -1: a player notification
// that reached the wall's window (its parameters as received), the space bar pressed on the
// wall (wParam 32, lParam 0), and the wall's window being destroyed (wParam 0, lParam 0). The
// first two have the values of VWM_PLAYER_NOTIFY and VWM_VIDEO_KEY of the middle layer
// (IVideoWindowMid.h). When the window goes, a sink whose player posts to it stops that player
// during the call, so nothing more is posted there; the player notifications still queued at the
// window reach the sink right after, as if dispatched, so their heap texts are freed.
constexpr int PlayerNotifyMsg = 1034;    // WM_USER + 10
constexpr int VIDEOMSG_KEYDOWN = 1025;   // WM_USER + 1
constexpr int VIDEOMSG_WALLCLOSING = 2;  // WM_DESTROY

class NUV_INTERFACE IVideoWindoMsg {
 public:
  virtual void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~IVideoWindoMsg() = default;
};
