// OLE drag and drop as the module uses it: a drop target registered for a window, a data source
// that carries global memory blocks and runs the drag, and the data object a target reads.
//
//   OleInitialize(nullptr);                       // once per thread, before Register
//
//   class CTarget : public COleDropTarget {
//     DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint at) override {
//       HGLOBAL text = data->GetGlobalData(CF_TEXT);     // a copy for the caller: free it
//       ...
//       GlobalFree(text);
//       return DROPEFFECT_MOVE;
//     }
//   } target;
//   target.Register(&wnd);                        // revoked with the window, or by Revoke
//
//   COleDataSource source;
//   source.CacheGlobalData(CF_TEXT, block);       // the source owns the block from now on
//   DROPEFFECT done = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
//   source.Empty();                               // frees the block (so does the destructor)
//
// The drag is a nested message loop on the calling thread (winplat::RunModalLoop). It starts at
// once. Every input message the loop takes is the drag's and reaches no window; paints, timers,
// sent and posted messages are handled as usual, so a timer can move the mouse or read pixels
// mid-drag. Each cursor move looks for the registered target under the cursor (WindowFromPoint,
// then up the parent chain to the first window with a target): entering a target calls its
// OnDragEnter, moving over it and changes of Shift, Ctrl or Alt its OnDragOver, leaving it its
// OnDragLeave. The target's answer, masked by the effects the source allows, is the feedback.
// The drag ends:
//  - when the left button is found up: a drop (OnDrop, when the feedback is not DROPEFFECT_NONE:
//    the feedback is returned when OnDrop answers TRUE; otherwise OnDragLeave and
//    DROPEFFECT_NONE);
//  - on Esc (a key message of the loop, or Esc held while no input waits): OnDragLeave,
//    DROPEFFECT_NONE;
//  - when nothing is left that could end it (RunModalLoop gives up): OnDragLeave,
//    DROPEFFECT_NONE.
// Input queued before the drag is taken by it, in order, each message with the key state it was
// made with. Targets are called on the drag's thread; a window of another thread has none. A
// drag started while one runs on the thread, or before OleInitialize, returns DROPEFFECT_NONE.
#pragma once

#include <utility>
#include <vector>

#include "platform/win/GlobalMemory.h"
#include "platform/win/Wnd.h"

typedef WORD CLIPFORMAT;
#define CF_TEXT 1

typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000u

// The Alt key in a drop target's key state (the MK_* bits of WinUser.h for the others).
#define MK_ALT 0x0020

#ifndef S_OK
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#endif

// S_OK the first time on a thread, S_FALSE after; each call wants an OleUninitialize.
WINPLAT_API HRESULT OleInitialize(LPVOID reserved);
WINPLAT_API void OleUninitialize();

class COleDataSource;

// What a drop target reads of the dragged data. The drag hands its targets one attached to its
// source; AttachSource lets a test or a caller read a source directly.
class WINPLAT_API COleDataObject {
 public:
  COleDataObject();
  ~COleDataObject();
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  // Reads `source` from now on (null: nothing); the source must outlive the attachment.
  void AttachSource(const COleDataSource* source);
  void Release();
  BOOL IsDataAvailable(CLIPFORMAT format) const;
  // A new block holding a copy of the format's data, which the caller frees (GlobalFree); null
  // when there is none.
  HGLOBAL GetGlobalData(CLIPFORMAT format);

 private:
  const COleDataSource* m_Source;
};

class WINPLAT_API COleDataSource : public CCmdTarget {
 public:
  COleDataSource();
  ~COleDataSource() override;

  // Takes over the block (freed by Empty or the destructor); a block cached earlier for the same
  // format is freed and replaced.
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL block);
  // Runs the drag (see the top of this file) and returns its effect. The start rectangle is
  // accepted and not looked at: the drag starts at once.
  DROPEFFECT DoDragDrop(DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT startRect = nullptr);
  // Frees every cached block.
  void Empty();

  // The cached block of the format, still owned by the source; null when none.
  HGLOBAL CachedBlock(CLIPFORMAT format) const;

 private:
  std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_Cache;
};

// A window's drop target. Derive and override the four handlers; the defaults refuse everything.
// Register and Revoke on the window's thread.
class WINPLAT_API COleDropTarget : public CCmdTarget {
 public:
  COleDropTarget();
  // Revokes.
  ~COleDropTarget() override;

  // FALSE before OleInitialize on the calling thread, for no window or a window of another
  // thread, when this target is registered for a live window, or when the window has a target.
  BOOL Register(CWnd* wnd);
  virtual void Revoke();

  // Points are in the target window's client coordinates; keyState holds MK_* bits.
  virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave(CWnd* wnd);
  virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT dropEffect, CPoint point);

  // The registered window; null when not registered. A target is revoked with its window: drags
  // never find it again, and m_hWnd is cleared at the next registration or drag step.
  HWND m_hWnd;
};
