// The preferences that start-up reads and writes, with their defaults.
#pragma once

#include <windows.h>

// Machine-wide.
inline constexpr char kPrefFirstTime[] = "FirstTime"; // 1 until the first run is done
inline constexpr char kPrefExtractMode[] = "ExtractMode";
// Per user.
inline constexpr char kPrefCDDevice[] = "CDDevice";
inline constexpr char kPrefSpinUpCD[] = "SpinUpCD";
inline constexpr char kPrefFrameBegin[] = "FrameBegin";
inline constexpr char kPrefFrameEnd[] = "FrameEnd";
inline constexpr char kPrefFrameDiscard[] = "FrameDiscard";
inline constexpr char kPrefFailOnSyncErrors[] = "FailOnSyncErrors";
inline constexpr char kPrefDeviceType[] = "DeviceType";
inline constexpr char kPrefGetCDInfo[] = "GetCDInfo";
inline constexpr char kPrefAskedToTest[] = "AskedToTest";
inline constexpr char kPrefFinishedTest[] = "FinishedTest";
inline constexpr char kPrefMasterVolume[] = "MasterVolume";
inline constexpr char kPrefPlayAudioSig[] = "PlayAudioSig";

// The shared components' folder; without it the installation is broken.
inline constexpr char kSharedCommonKey[] = "Software\\Ostrane\\Preferences\\DT_Common";

// The program's own string: the installation is broken.
inline constexpr UINT kIdsInstallationBroken = 1358;
// The program's module id in the resource-string DLL.
inline constexpr WORD kProgramModuleId = 1601;
