// COleVideoDropTarget: the OLE drop target of every screen wall. It accepts a video window
// dragged out of a screen wall ("VideoWall") and a device channel from the host's device tree
// ("TreeDvr") and decides nothing itself: the feedback and the drop go to its owner, the
// multi-monitor view, through IVideoDropOwner.
//
//   target.Register(wallWindow);   // in the wall's CreateElement (OleInitialize first)
//   target.SetOwner(view);         // from the wall's SetSink: the owner's GetVideoView()
//
// Entering a wall answers copy with Ctrl, else move; moving over it answers move for the two
// payloads (whatever the keys) and none for anything else; a drop always reports success. Until
// it has an owner that is an IVideoDropOwner, it answers none and ignores drops. Every block it
// reads is freed. User-interface thread only (inside the drag's loop).
#pragma once

#include "platform/win/Ole.h"

class IVideoView;
class IVideoDropOwner;

class COleVideoDropTarget : public COleDropTarget {
 public:
  COleVideoDropTarget();
  ~COleVideoDropTarget() override;

  // Keeps the owner (not owned; null clears it). 1.
  int SetOwner(IVideoView* owner);
  IVideoView* GetOwner() const { return m_pOwner; }

  DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
  void OnDragLeave(CWnd* wnd) override;
  BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;

 private:
  // The owner's drag operations; null while the owner is none or not one.
  IVideoDropOwner* DropOwner() const;

  IVideoView* m_pOwner;
};
