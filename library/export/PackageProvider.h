// The provider block of the packages this build writes.
#pragma once

inline constexpr char kPackageAuthor[] = "Cantaro";
inline constexpr char kPackageProviderName[] = "Ostrane";
// No address: a package names no site unless the build is given one.
inline constexpr char kPackageProviderUrl[] = "";
inline constexpr char kPackageCopyright[] = "Copyright (C) Ostrane";
inline constexpr char kPackageContact[] = "";
