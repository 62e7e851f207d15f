// What "opengl32.dll" answers: the GL 1.1 types and constants the toolkit
// uses, the wgl context calls and the function types callers look the gl
// names up as. Nothing here comes from a system header; the layer serves
// these names through EGL (surfaceless platform) and the system's GL
// dispatch library, loaded on the first wglCreateContext (OpenGL.cpp).
#pragma once

#include "Modules.h"
#include "WinTypes.h"

using GLenum = unsigned int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLint = int;
using GLsizei = int;
using GLuint = unsigned int;
using GLfloat = float;
using GLclampf = float;
using GLdouble = double;
using GLclampd = double;
using GLvoid = void;

#define GL_FALSE 0
#define GL_TRUE 1

#define GL_LINES 0x0001
#define GL_LINE_LOOP 0x0002
#define GL_LINE_STRIP 0x0003
#define GL_POLYGON 0x0009

#define GL_LEQUAL 0x0203
#define GL_GREATER 0x0204
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#define GL_FRONT_AND_BACK 0x0408
#define GL_BACK 0x0405

#define GL_LINE_SMOOTH 0x0B20
#define GL_DEPTH_TEST 0x0B71
#define GL_ALPHA_TEST 0x0BC0
#define GL_BLEND 0x0BE2
#define GL_LINE_SMOOTH_HINT 0x0C52
#define GL_UNPACK_ALIGNMENT 0x0CF5
#define GL_PACK_ROW_LENGTH 0x0D02
#define GL_PACK_ALIGNMENT 0x0D05
#define GL_NICEST 0x1102
#define GL_UNSIGNED_BYTE 0x1401
#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_FLAT 0x1D00
#define GL_SMOOTH 0x1D01
#define GL_POLYGON_OFFSET_FILL 0x8037
#define GL_BGRA_EXT 0x80E1

#define GL_DEPTH_BUFFER_BIT 0x00000100
#define GL_COLOR_BUFFER_BIT 0x00004000

// The wgl calls. wglCreateContext needs a DC whose pixel format is set
// (SetPixelFormat, WinGdi.h): a window DC, drawn into a pbuffer of the
// window's client size, or a memory DC holding a 32-bit DIB section, drawn
// into a pbuffer of the bitmap's size. wglMakeCurrent re-makes the pbuffer
// when that size has changed. With a memory DC current, glFlush and glFinish
// copy the picture into the section's bits (its own row order, BGRA).
// The first wglCreateContext loads the libraries; when that fails, every
// wglCreateContext of the process answers null.
HGLRC WINAPI wglCreateContext(HDC hdc);
BOOL WINAPI wglDeleteContext(HGLRC hglrc);
BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc);
// No extension functions are offered: always null.
FARPROC WINAPI wglGetProcAddress(LPCSTR name);

// The gl names as callers look them up (GetProcAddress on "opengl32.dll").
using PFN_glShadeModel = void(WINAPI*)(GLenum);
using PFN_glClearColor = void(WINAPI*)(GLclampf, GLclampf, GLclampf, GLclampf);
using PFN_glClearDepth = void(WINAPI*)(GLclampd);
using PFN_glClear = void(WINAPI*)(GLbitfield);
using PFN_glEnable = void(WINAPI*)(GLenum);
using PFN_glDisable = void(WINAPI*)(GLenum);
using PFN_glIsEnabled = GLboolean(WINAPI*)(GLenum);
using PFN_glDepthFunc = void(WINAPI*)(GLenum);
using PFN_glHint = void(WINAPI*)(GLenum, GLenum);
using PFN_glAlphaFunc = void(WINAPI*)(GLenum, GLclampf);
using PFN_glBlendFunc = void(WINAPI*)(GLenum, GLenum);
using PFN_glViewport = void(WINAPI*)(GLint, GLint, GLsizei, GLsizei);
using PFN_glMatrixMode = void(WINAPI*)(GLenum);
using PFN_glLoadIdentity = void(WINAPI*)();
using PFN_glTranslatef = void(WINAPI*)(GLfloat, GLfloat, GLfloat);
using PFN_glTranslated = void(WINAPI*)(GLdouble, GLdouble, GLdouble);
using PFN_glScaled = void(WINAPI*)(GLdouble, GLdouble, GLdouble);
using PFN_glDrawBuffer = void(WINAPI*)(GLenum);
using PFN_glReadBuffer = void(WINAPI*)(GLenum);
using PFN_glPixelStorei = void(WINAPI*)(GLenum, GLint);
using PFN_glReadPixels = void(WINAPI*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid*);
using PFN_glLineWidth = void(WINAPI*)(GLfloat);
using PFN_glBegin = void(WINAPI*)(GLenum);
using PFN_glEnd = void(WINAPI*)();
using PFN_glColor4d = void(WINAPI*)(GLdouble, GLdouble, GLdouble, GLdouble);
using PFN_glVertex3d = void(WINAPI*)(GLdouble, GLdouble, GLdouble);
using PFN_glNormal3d = void(WINAPI*)(GLdouble, GLdouble, GLdouble);
using PFN_glNormal3dv = void(WINAPI*)(const GLdouble*);
using PFN_glPolygonMode = void(WINAPI*)(GLenum, GLenum);
using PFN_glPolygonOffset = void(WINAPI*)(GLfloat, GLfloat);
using PFN_glFlush = void(WINAPI*)();
using PFN_glFinish = void(WINAPI*)();

using PFN_wglCreateContext = HGLRC(WINAPI*)(HDC);
using PFN_wglDeleteContext = BOOL(WINAPI*)(HGLRC);
using PFN_wglMakeCurrent = BOOL(WINAPI*)(HDC, HGLRC);
using PFN_wglGetProcAddress = FARPROC(WINAPI*)(LPCSTR);

// Makes "opengl32.dll" findable: the four wgl calls and the 32 gl names.
// Runs with the start of any program that links the layer (pointer stores
// only; the libraries load on the first wglCreateContext). Tests take
// single names away with PlatformUnregisterProc and call this to restore.
void PlatformRegisterOpenGLProcs();

// Test switch: while set, wglCreateContext answers null as after a failed
// load, without touching what a real load found. Off by default.
void PlatformOpenGLFailProbe(bool fail);
// Loads the libraries if not tried yet; true when OpenGL is there. Tests
// skip what needs real drawing on false.
bool PlatformOpenGLAvailable();
// Depth bits of the configuration contexts are made with (0 without OpenGL).
int PlatformOpenGLDepthBits();
