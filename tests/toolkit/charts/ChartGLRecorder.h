// Records the GL calls the OpenGL 3D engine makes: a few gl names of
// "opengl32.dll" are wrapped by functions that note each call and pass it
// on, so drawing still happens. Install before making the engine (it loads
// its table again); PlatformRegisterOpenGLProcs and
// CVizoEngine3DOpenGL::FreeOpenGL put everything back.
#pragma once

#include "GL.h"
#include "Modules.h"
#include "VizoEngine3DOpenGL.h"

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

// The engine sees these gl names through wrappers that note each call.
struct GlLog {
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static void Note(std::string s) { Calls().push_back(std::move(s)); }
    static std::string Hex(unsigned v)
    {
        char buf[16];
        std::snprintf(buf, sizeof(buf), "%04X", v);
        return buf;
    }
    static inline PFN_glEnable enable;
    static inline PFN_glDisable disable;
    static inline PFN_glBegin begin;
    static inline PFN_glPolygonMode polygonMode;
    static inline PFN_glColor4d color;

    static void WINAPI Enable(GLenum cap) { Note("enable " + Hex(cap)), enable(cap); }
    static void WINAPI Disable(GLenum cap) { Note("disable " + Hex(cap)), disable(cap); }
    static void WINAPI Begin(GLenum mode) { Note("begin " + Hex(mode)), begin(mode); }
    static void WINAPI PolygonMode(GLenum face, GLenum mode) { Note("mode " + Hex(mode)), polygonMode(face, mode); }
    static void Install()
    {
        HMODULE module = LoadLibraryW(L"opengl32.dll");
        auto wrap = [&](const char* name, auto& slot, auto* wrapper) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(GetProcAddress(module, name));
            PlatformRegisterProcOf(L"opengl32.dll", name, wrapper);
        };
        wrap("glEnable", enable, &Enable);
        wrap("glDisable", disable, &Disable);
        wrap("glBegin", begin, &Begin);
        wrap("glPolygonMode", polygonMode, &PolygonMode);
        wrap("glColor4d", color, &Color);
        CVizoEngine3DOpenGL::FreeOpenGL();
    }
    static void WINAPI Color(GLdouble r, GLdouble g, GLdouble b, GLdouble a)
    {
        Note("alpha " + std::to_string(a).substr(0, 3)), color(r, g, b, a);
    }
};

