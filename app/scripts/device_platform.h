#pragma once

// The device platform, with the numbers the rest of the app stores and compares.
enum class DevicePlatform : int { IOS = 0, ANDROID = 1, WINDOWS = 3, MAC = 4, OTHERS = 5 };
