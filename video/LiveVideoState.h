// LiveVideoState: the 712-byte record that carries a live channel from one video window to
// another (the multi-monitor view's drag between walls). A byte format: fixed fields, checked
// below.
//
//   LiveVideoState* state = from->GetLiveVideoState();   // new record, or null
//   to->SetLiveVideoState(state);                        // reopens, or only keeps, the channel
//   from->FreeLiveVideoState(&state);                    // deleted, state is null again
#pragma once

#include <cstddef>
#include <cstdint>

#include "video/VideoOpenInfo.h"

struct LiveVideoState {
  VideoOpenInfo m_Info;    // the stream window's kept record
  int32_t m_OpenOrWanted;  // 1: the stream was open or an open was wanted
  int32_t m_Save;          // the stream window's save flag
  int32_t m_HasInfo;       // 1: the kept record names a channel
};

static_assert(sizeof(LiveVideoState) == 712, "LiveVideoState is a 712-byte record");
static_assert(offsetof(LiveVideoState, m_Info) == 0, "LiveVideoState layout");
static_assert(offsetof(LiveVideoState, m_OpenOrWanted) == 700, "LiveVideoState layout");
static_assert(offsetof(LiveVideoState, m_Save) == 704, "LiveVideoState layout");
static_assert(offsetof(LiveVideoState, m_HasInfo) == 708, "LiveVideoState layout");
