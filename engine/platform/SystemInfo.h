#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the game may ask about the machine. Values the OS cannot tell come back as 0 or "unknown".
class SystemInfo {
  public:
    // MHz: "cpu MHz" of /proc/cpuinfo, else cpufreq's cpuinfo_max_freq, else 0.
    static int processorFrequency();
    static int processorCount();
    // MB of RAM (MemTotal of /proc/meminfo), 0 when unknown.
    static int systemMemorySize();

    // Set by the renderer once it knows the device.
    static int graphicsMemorySize();  // MB, 1024 until set
    static void SetGraphicsMemorySize(int megabytes);
    static std::string graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);

    // A stable id of this machine that does not reveal its machine-id: the SHA-256 (lowercase hex)
    // of the product identifier and /etc/machine-id; "unknown-device" without a machine-id.
    static std::string deviceUniqueIdentifier();
    // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
    static std::string operatingSystem();
    // The DMI product name, else "PC".
    static std::string deviceModel();

    // Parsing, exposed for tests; 0 when the text has no usable value.
    static int ParseCpuInfoMHz(std::string_view cpuinfo);
    static int ParseMemInfoMB(std::string_view meminfo);
    static int ParseCpuMaxFreqMHz(std::string_view cpuinfoMaxFreqKHz);
};

}  // namespace engine
