#pragma once

#include <string>
#include <vector>

namespace icongen {

// One picture the data names: its key and the drawing it gets.
struct IconRequest {
    std::string key;     // the picture's address key ("Icon_GB_Tessaro_Work6")
    std::string kind;    // the drawing (see IconRecipes)
    std::string source;  // "<folder>/<field>", for the build log
};

// The part pictures the data assets under `dataFolder` name, sorted by key, each key once. Pictures
// of trucks, trailers and cargo are not parts and are left to their stand-ins; a global icon field
// with no drawing is named in `unknown`.
std::vector<IconRequest> ReadDataIcons(const std::string& dataFolder, std::vector<std::string>* unknown = nullptr);

}  // namespace icongen
