// The engine's name and version, as the interfaces and the command line show them.
#pragma once

inline constexpr char ENGINE_NAME[] = "Velmira_II";
inline constexpr char ENGINE_VERSION[] = "1.08c ZO";
