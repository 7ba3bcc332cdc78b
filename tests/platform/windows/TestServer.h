/*
 * Holds what the server and its tests must agree on.
 */
#pragma once

#include <windows.h>

constexpr CLSID ServerClass = {0x6D1B0C52, 0x41A7, 0x4E0B, {0x9C, 0x33, 0x5A, 0x70, 0x12, 0xD4, 0x8E, 0x61}};
/* The same identifier as ServerClass; change both together. */
constexpr auto ServerClassText = "{6D1B0C52-41A7-4E0B-9C33-5A7012D48E61}";
constexpr auto ServerWindowTitle = L"Test server";
