/*
 * Gives the shared statics their starting values; both sizes begin at 2560 by 1440.
 */
#include "data/StaticData.h"

Vector2 StaticData::MapPixel{2560.0f, 1440.0f};
Vector2 StaticData::Screen{2560.0f, 1440.0f};
std::string StaticData::FolderPath;
