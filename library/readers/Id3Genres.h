// The genre names of ID3v1 tags.
#pragma once

// The name of a tag's genre byte (0 to 147), "" for any other number.
const char* GetID3GenreName(int genre);
