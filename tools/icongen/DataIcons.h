#pragma once

#include <string>
#include <vector>

#include "IconRecipes.h"

namespace icongen {

// One picture the data names: its key and the drawing it gets.
struct IconRequest {
    std::string key;     // the picture's address key ("Icon_GB_Tessaro_Work6")
    std::string kind;    // the drawing (see IconRecipes)
    std::string source;  // "<folder>/<field>", for the build log
    Look look;           // a truck's or trailer's axles and paint
};

// The pictures the data assets under `dataFolder` name, sorted by key, each key once: parts by their
// folder, trucks by their type, axles and factory colour, trailers by their body, cargo by what it
// is. A global icon field with no drawing is named in `unknown`.
std::vector<IconRequest> ReadDataIcons(const std::string& dataFolder, std::vector<std::string>* unknown = nullptr);

}  // namespace icongen
