#pragma once

// The positions of a meter's dial, as its lines and its data files name them.
inline constexpr const char* FUNCTION_ACA = "ACA";
inline constexpr const char* FUNCTION_ACV = "ACV";
inline constexpr const char* FUNCTION_WATT = "WATT";
inline constexpr const char* FUNCTION_HARM = "HARM";
inline constexpr const char* FUNCTION_PHASE = "PHASE";
inline constexpr const char* FUNCTION_SETUP = "SETUP";
inline constexpr const char* FUNCTION_UNKNOWN = "UNKNOWN";
