// OpenGL for the desktop renderer (internal to the driver: game code never includes this).
//
// The renderer targets OpenGL 3.3 core on the desktop and OpenGL ES 3.0 on phones. Shaders are written in
// the language both accept; only the first lines differ (kGlslCore, kGlslEs), so the same sources build on both.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace platform::gl {

/// The version lines (and, for ES, the default precisions) put before every shader.
constexpr const char* kGlslCore = "#version 330 core\n";
constexpr const char* kGlslEs = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

/// Which of the two the context speaks; the window sets it when it makes the context (desktop: core).
void useEsShaders(bool es);
bool esShaders();

/// Compiles and links a program from bodies written without a version line. 0 with `error` (the compiler's
/// log, naming `label`) on failure.
GLuint buildProgram(const char* label, const char* vertexBody, const char* fragmentBody, std::string& error);

/// A 4 x 4 column-major matrix, as OpenGL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
};

}   // namespace platform::gl
