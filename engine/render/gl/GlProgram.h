#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A material input of a linked program, found by reading the program's uniforms: its name is the
// property name ("_Color"); "<texture>_ST" carries that texture's scale and offset.
struct GlMaterialUniform {
    enum class Kind : uint8_t { Float, Int, Vec2, Vec3, Vec4, ScaleOffset, Sampler2D, Sampler2DArray };
    int propertyId = -1;
    GLint location = -1;
    Kind kind = Kind::Float;
    int unit = 0;
};

// A linked GLSL program with the locations the back end sets per object.
class GlProgram {
  public:
    // Compiles the bodies behind the engine's header; on failure null and the compiler's log.
    static std::unique_ptr<GlProgram> Build(std::string_view vertexBody, std::string_view fragmentBody,
                                            const std::vector<std::string>& defines, std::string& log);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id = 0;
    GLint model = -1;
    GLint normalMatrix = -1;
    GLint mainColor = -1;  // "_Color", which joined draws of several colours set to white
    GLint lightIndex = -1;
    GLint lightCount = -1;
    GLint receiveShadows = -1;
    GLint uiMatrix = -1;
    GLint projectorMatrix = -1;
    GLint projectorDir = -1;
    GLint lightViewProjection = -1;
    // The program places vertices only through hv_Model and hv_NormalMatrix: draws of small meshes
    // can be joined into one, their vertices moved into the world beforehand.
    bool joinable = false;
    std::vector<GlMaterialUniform> uniforms;

    static constexpr GLuint kFrameBlockBinding = 0;
    static constexpr int kShadowMapUnit = 0;

  private:
    GlProgram() = default;
    void Reflect();
};

}  // namespace engine
