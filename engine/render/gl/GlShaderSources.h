#pragma once

#include <string>
#include <string_view>

namespace engine {

// The GLSL of the built-in shaders and the header every shader gets.
struct GlShaderSources {
    // Put in front of every vertex and fragment source, after "#version" and the keyword defines.
    static std::string_view CommonHeader();
    static std::string_view VertexHeader();
    static std::string_view FragmentHeader();
    // A built-in shader's body, by shader name; false when the name is not a built-in.
    static bool Builtin(std::string_view shaderName, std::string& vertex, std::string& fragment);
    // The depth-only program of the shadow pass.
    static std::string_view ShadowVertex();
    static std::string_view ShadowFragment();
    // The scene's picture stretched over the window; with HV_LAYER the screen's first layer
    // (premultiplied) goes over it in the same pass.
    static std::string_view UpscaleVertex();
    static std::string_view UpscaleFragment();
};

}  // namespace engine
