// Read first by every source of the layers that must build and test without
// a display or sound card (see nibbla_forbid_display in the CMake files):
// each name below is declared by the OpenGL, SDL or OpenAL headers, so
// reaching one of those headers, however indirectly, stops the compile.
#pragma once
#pragma GCC poison GLenum glGetError SDL_malloc alGetError alcOpenDevice
