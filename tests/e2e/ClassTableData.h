// The module's full registration table, in registration order: class name and interface name of
// every creatable class. The module registers these rows, in this order, as their classes exist.
#pragma once

#include <string>
#include <vector>

struct ClassTableRow {
  const char* className;
  const char* interfaceName;
};

inline const std::vector<ClassTableRow>& FullClassTable() {
  static const std::vector<ClassTableRow> rows = {
      {"CDlgUserWindowWallLiveView", "IDlgUserWindowWallLiveView"},
      {"CDlgVideoLayout", "0"},
      {"CQxDlgPopVideo", "0"},
      {"CQxVideoLiveView", "IQxVideoLiveVidew"},
      {"CQxVideoPlayback", "IQxVideoPlayback"},
      {"UserVideoLayout", "0"},
      {"UserVideoTitleInfo", "IUserVideoTitleInfo"},
      {"UserVideoViewMainLiveView", "IQxVideoViewMain"},
      {"UserVideoViewMainLiveViewMore", "IQxVideoViewMain"},
      {"UserVideoViewMainPlayback", "IQxVideoViewMain"},
      {"UserVideoWindowLiveView", "IThemeButton"},
      {"UserVideoWindowPlayback", "IVideoWindow"},
      {"UserWindowWallLiveView", "IVideoView"},
      {"UserWindowWallPlayback", "IVideoView"},
      {"UserWindowWallScreen", "IUserWindowWallScreen"},
      {"CVideoPatrolMain", "IVideoPatrolMain"},
      {"CVideoViewMore", "IVideoView"},
      {"VideoWindowInfo", "IVideoWindowInfo"},
      {"VideoWindowInfoOro", "IVideoWindowInfo"},
      {"VideoWindowMid", "IThemeButton"},
      {"CWindowLayoutData", "IWindowLayoutData"},
  };
  return rows;
}
