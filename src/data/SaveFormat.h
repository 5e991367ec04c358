#pragma once
#include <string_view>

#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"
#include "nrbf/ClassLayout.h"
#include "nrbf/Serialize.h"

// The save files' layout: the library our record classes are written under, the generic list
// type, and the member list of each saved class. Reading and writing both use these, and only these.
namespace SaveFormat {

inline constexpr std::string_view LibraryName = "Twofold, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view GenericListType = "System.Collections.Generic.List`1";
inline constexpr nrbf::Names Names{LibraryName, GenericListType};

const nrbf::ClassLayout<PlayerData>& PlayerDataLayout();
const nrbf::ClassLayout<TaskInfo>& TaskInfoLayout();
const nrbf::ClassLayout<OnlineRewardInfo>& OnlineRewardInfoLayout();
const nrbf::ClassLayout<WithdrawalRecordInfo>& WithdrawalRecordInfoLayout();

}  // namespace SaveFormat
