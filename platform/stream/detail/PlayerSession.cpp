#include "platform/stream/detail/PlayerSession.h"

#include <algorithm>

#include "platform/stream/detail/Simulator.h"

namespace marbix::detail {

namespace {

constexpr int64_t kDayMs = 86400000;

int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

void AppendSpans(const std::vector<sim::PlaybackSpan>& from, MsSpans* to) {
  for (const sim::PlaybackSpan& span : from) {
    const int64_t start = MsOfTime(span.start);
    const int64_t end = MsOfTime(span.end);
    if (end >= start) to->emplace_back(start, end);
  }
}

}  // namespace

int64_t MsOfTime(const SYSTEMTIME& time) {
  const int64_t days = DaysFromCivil(time.wYear, time.wMonth, time.wDay);
  return days * kDayMs + ((time.wHour * 60 + time.wMinute) * 60 + time.wSecond) * 1000LL +
         time.wMilliseconds;
}

SYSTEMTIME TimeOfMs(int64_t ms) {
  int64_t days = FloorDiv(ms, kDayMs);
  const int64_t ofDay = ms - days * kDayMs;
  SYSTEMTIME t{};
  t.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  t.wYear = static_cast<WORD>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(doy - (153 * mp + 2) / 5 + 1);
  t.wHour = static_cast<WORD>(ofDay / 3600000);
  t.wMinute = static_cast<WORD>(ofDay / 60000 % 60);
  t.wSecond = static_cast<WORD>(ofDay / 1000 % 60);
  t.wMilliseconds = static_cast<WORD>(ofDay % 1000);
  return t;
}

std::string TimeTextOfMs(int64_t ms) {
  const SYSTEMTIME t = TimeOfMs(ms);
  return Format("%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
}

void PlayerSession::SetRecordings(bool file, int64_t start) {
  spans.clear();
  channelSpans.clear();
  if (file) {
    const int64_t from = MsOfTime(script.fileStart);
    spans.emplace_back(from, from + std::max(0, script.fileLengthS) * 1000LL);
  } else {
    AppendSpans(script.recordings, &spans);
    for (const auto& entry : script.channelRecordings) {
      AppendSpans(entry.second, &channelSpans[entry.first]);
    }
    bool any = !spans.empty();
    for (const auto& entry : channelSpans) any = any || !entry.second.empty();
    if (!any) {
      const int64_t day = FloorDiv(start, kDayMs) * kDayMs;
      spans.emplace_back(day, day + kDayMs - 1000);
    }
  }
  first = INT64_MAX;
  last = INT64_MIN;
  auto widen = [&](const MsSpans& list) {
    for (const auto& span : list) {
      first = std::min(first, span.first);
      last = std::max(last, span.second);
    }
  };
  widen(spans);
  for (const auto& entry : channelSpans) widen(entry.second);
  if (first > last) first = last = start;
  anchorPos = file ? first : start;
}

void PlayerSession::Settle(uint64_t now) {
  if (motion == Motion::Running && !ended) {
    const int64_t elapsed = static_cast<int64_t>(now - anchorClock);
    const int64_t moved = rate >= 1 ? elapsed * rate : (rate <= -1 ? elapsed / -rate : elapsed);
    int64_t position = anchorPos + direction * moved;
    if (direction > 0 && anchorPos <= last && position >= last) {
      position = last;
      ended = true;
    } else if (direction < 0 && anchorPos >= first && position <= first) {
      position = first;
      ended = true;
    } else if ((direction > 0 && anchorPos > last) || (direction < 0 && anchorPos < first)) {
      position = anchorPos;  // started beyond the end it runs towards
      ended = true;
    }
    anchorPos = position;
  }
  anchorClock = now;
}

int64_t PlayerSession::Position(uint64_t now) {
  Settle(now);
  return anchorPos;
}

void PlayerSession::Run(uint64_t now, int newDirection) {
  Settle(now);
  if (newDirection != direction || motion != Motion::Running) {
    ended = false;
    endReported = false;
  }
  direction = newDirection;
  motion = Motion::Running;
  Settle(now);
}

void PlayerSession::Pause(uint64_t now) {
  Settle(now);
  if (motion == Motion::Running) motion = Motion::Paused;
}

void PlayerSession::Resume(uint64_t now) {
  Settle(now);
  // An open player that is not running (paused, or not started since the open) runs on in its
  // direction.
  if (motion != Motion::Running) {
    motion = Motion::Running;
    Settle(now);
  }
}

void PlayerSession::Stop(uint64_t now) {
  Settle(now);
  motion = Motion::Stopped;
}

void PlayerSession::Seek(uint64_t now, int64_t position) {
  Settle(now);
  anchorPos = position;
  ended = false;
  endReported = false;
  Settle(now);
}

void PlayerSession::Step(uint64_t now, int64_t deltaMs) {
  Settle(now);
  motion = Motion::Paused;
  anchorPos = std::min(std::max(anchorPos + deltaMs, first), last);
  ended = false;
  endReported = false;
}

void PlayerSession::SetRate(uint64_t now, int newRate) {
  Settle(now);
  rate = newRate;
}

int64_t PlayerSession::MsUntilEnd(uint64_t now) {
  Settle(now);
  if (motion != Motion::Running || ended) return -1;
  const int64_t remaining = direction > 0 ? last - anchorPos : anchorPos - first;
  if (remaining <= 0) return 0;
  if (rate >= 1) return (remaining + rate - 1) / rate;
  if (rate <= -1) return remaining * -static_cast<int64_t>(rate);
  return remaining;
}

PlayerStateInfo PlayerSession::Reported() const {
  if (scripted) return scriptedState;
  PlayerStateInfo info;
  info.m_Value[PlayerStateInfo::kState] =
      motion == Motion::Stopped ? 1 : (motion == Motion::Paused ? 6 : 3);
  info.m_Value[PlayerStateInfo::kEnd] = ended ? 1 : 0;
  return info;
}

bool PlayerSession::Recorded(int channel, int64_t position) const {
  auto own = channelSpans.find(channel);
  const MsSpans& list = own != channelSpans.end() ? own->second : spans;
  for (const auto& span : list) {
    if (span.first <= position && position <= span.second) return true;
  }
  return false;
}

}  // namespace marbix::detail
