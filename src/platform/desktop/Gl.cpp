/*
 * Builds shader programs from bodies that lack a version line. One flag shared by the whole
 * process picks the prefix at compile time, so useEsShaders must run before buildProgram; programs
 * already built don't change. Failures return 0 with the log in error, and the objects made so far
 * are deleted.
 */
#include "platform/desktop/Gl.h"

#include <vector>

namespace platform::gl {

namespace {
bool es = false;

GLuint compile(GLenum kind, const char* label, const char* body, std::string& error) {
    GLuint s = glCreateShader(kind);
    // The prefix goes first because GLSL wants #version ahead of the code.
    const char* parts[] = {es ? kGlslEs : kGlslCore, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so log.data() is a terminated string even when the driver
        // reports no log.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(s, length, nullptr, log.data());
        error = std::string(label) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}   // namespace

void useEsShaders(bool value) { es = value; }
bool esShaders() { return es; }

GLuint buildProgram(const char* label, const char* vertexBody, const char* fragmentBody, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, label, vertexBody, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, label, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; OpenGL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string(label) + " program: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}   // namespace platform::gl
