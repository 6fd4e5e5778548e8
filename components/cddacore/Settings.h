// The [drives] section of components.ini, beside the component.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cdda {

struct ImageDriveSetting
{
    std::string cuePath; // full path
    int speed = 0;       // reading speed as a multiple of real time; 0 unlimited
    int jitter = 0;      // samples a read may land off its position; 0 exact
    uint32_t seed = 0;   // where the jitter's sequence starts; 0 a new place each time
};

// The value of key in section of an ini file, without its ";" comment and
// the blanks around it.
std::string ReadIniValue(const std::string& iniPath, const char* section, const char* key);

// image1, image2, ... in their order; relative paths are taken from the folder
// of the ini file.
std::vector<ImageDriveSetting> ReadImageDriveSettings(const std::string& iniPath);

// components.ini in the folder of the module that holds this code.
std::string ComponentsIniPath();

} // namespace cdda
