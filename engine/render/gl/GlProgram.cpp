/*
 * Turns a vertex and a fragment body into a linked GL program and records what has to be set on
 * it. Assemble puts the headers in front of each body, Compile makes the stages, and Build links
 * them and calls Reflect, which sorts the active uniforms into engine locations and material
 * inputs. A failure at any stage frees the GL objects made so far and returns null with the reason
 * in the log. These calls, the destructor included, need a current GL context.
 */
#include "engine/render/gl/GlProgram.h"

#include <fmt/format.h>

#include "engine/render/Shader.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing NUL and is 0 when there is no log; one byte is kept at least,
    // and the loop below trims the NUL and trailing newlines.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failed shader is deleted here, so a 0 result leaves the caller nothing to free.
    if (!ok) {
        log = fmt::format("{} stage: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                          InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::string Assemble(std::string_view stageHeader, std::string_view body,
                     const std::vector<std::string>& defines) {
    std::string s = "#version 330 core\n";
    // The defines must follow #version, which GLSL wants first, and precede the headers, which
    // test them: HvShadow samples the map only if HV_SHADOWS is already set.
    for (auto& d : defines) s += "#define " + d + " 1\n";
    s += GlShaderSources::CommonHeader();
    s += stageHeader;
    // Line numbers in compiler messages then count from the shader's own first line.
    s += "#line 1\n";
    s += body;
    return s;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view vertexBody, std::string_view fragmentBody,
                                            const std::vector<std::string>& defines, std::string& log) {
    GLuint vs =
        Compile(GL_VERTEX_SHADER, Assemble(GlShaderSources::VertexHeader(), vertexBody, defines), log);
    if (!vs) return nullptr;
    GLuint fs =
        Compile(GL_FRAGMENT_SHADER, Assemble(GlShaderSources::FragmentHeader(), fragmentBody, defines), log);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    // Owned before linking, so that the early return on a link error deletes the program through
    // the destructor.
    std::unique_ptr<GlProgram> p(new GlProgram());
    p->id = glCreateProgram();
    glAttachShader(p->id, vs);
    glAttachShader(p->id, fs);
    glLinkProgram(p->id);
    // An attached shader is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
    if (!ok) {
        log = fmt::format("link: {}", InfoLog(p->id, true));
        return nullptr;
    }
    p->Reflect();
    return p;
}

GlProgram::~GlProgram() {
    if (id) glDeleteProgram(id);
}

void GlProgram::Reflect() {
    const GLuint block = glGetUniformBlockIndex(id, "HvFrame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(id, block, kFrameBlockBinding);
    // A name the linker dropped gives -1, and glUniform calls ignore that location, so a program
    // may lack any of these.
    model = glGetUniformLocation(id, "hv_Model");
    normalMatrix = glGetUniformLocation(id, "hv_NormalMatrix");
    // Without the hv_ prefix, an active _Color is also listed as a material input by the loop
    // below.
    mainColor = glGetUniformLocation(id, "_Color");
    lightIndex = glGetUniformLocation(id, "hv_LightIndex");
    lightCount = glGetUniformLocation(id, "hv_LightCount");
    receiveShadows = glGetUniformLocation(id, "hv_ReceiveShadows");
    uiMatrix = glGetUniformLocation(id, "hv_UIMatrix");
    projectorMatrix = glGetUniformLocation(id, "hv_ProjectorMatrix");
    projectorDir = glGetUniformLocation(id, "hv_ProjectorDir");
    lightViewProjection = glGetUniformLocation(id, "hv_LightViewProjection");

    // glUniform1i writes to the current program. This one stays bound on return, which matters to
    // code that remembers the last bound program.
    glUseProgram(id);
    const GLint shadowMap = glGetUniformLocation(id, "hv_ShadowMap");
    if (shadowMap >= 0) glUniform1i(shadowMap, kShadowMapUnit);

    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    // Material samplers start at unit 1, as unit 0 is kept for the shadow map.
    int nextUnit = kShadowMapUnit + 1;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        std::string_view n(name, static_cast<size_t>(length));
        if (n.starts_with("hv_") || n.starts_with("gl_")) continue;
        const GLint location = glGetUniformLocation(id, name);
        if (location < 0) continue;  // inside a block
        GlMaterialUniform u;
        u.location = location;
        // "_MainTex_ST" is filed under the id of "_MainTex", so scale and offset are found through
        // the texture's property.
        if (n.size() > 3 && n.ends_with("_ST") && type == GL_FLOAT_VEC4) {
            u.kind = GlMaterialUniform::Kind::ScaleOffset;
            u.propertyId = Shader::PropertyToID(n.substr(0, n.size() - 3));
        } else {
            u.propertyId = Shader::PropertyToID(n);
            switch (type) {
                case GL_FLOAT:
                    u.kind = GlMaterialUniform::Kind::Float;
                    break;
                case GL_INT:
                case GL_BOOL:
                    u.kind = GlMaterialUniform::Kind::Int;
                    break;
                case GL_FLOAT_VEC2:
                    u.kind = GlMaterialUniform::Kind::Vec2;
                    break;
                case GL_FLOAT_VEC3:
                    u.kind = GlMaterialUniform::Kind::Vec3;
                    break;
                case GL_FLOAT_VEC4:
                    u.kind = GlMaterialUniform::Kind::Vec4;
                    break;
                case GL_SAMPLER_2D:
                case GL_SAMPLER_2D_ARRAY:
                    u.kind = type == GL_SAMPLER_2D ? GlMaterialUniform::Kind::Sampler2D
                                                   : GlMaterialUniform::Kind::Sampler2DArray;
                    // The unit is stored in the program once; two samplers get 1 and 2 in the
                    // driver's uniform order, and a draw need only bind textures there.
                    u.unit = nextUnit++;
                    glUniform1i(location, u.unit);
                    break;
                default:
                    // Continues the for loop, so the push_back below is skipped.
                    continue;  // matrices and other kinds are not material inputs
            }
        }
        uniforms.push_back(u);
    }
}

}  // namespace engine
