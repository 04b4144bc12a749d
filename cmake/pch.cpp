// Compiled only so that its target builds the shared precompiled headers
// (cmake/pch.cmake); it defines nothing.
