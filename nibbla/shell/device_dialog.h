#pragma once
#include <string>
#include <vector>

#include "nibbla/shell/device_list.h"

namespace nibbla {

// The choices of the "Select Device" dialog and its rules, apart from any
// drawing: four lists (adapters, the adapter's devices, the device's
// full-screen modes, the multisample types that pass the device check),
// which controls are enabled, and what choosing an entry changes.
class DeviceDialog {
public:
  struct Choice {
    int adapter = 0, device = 0, mode = 0;
    bool windowed = false;
    int multiSample = 0;
    bool operator==(const Choice&) const = default;
  };

  DeviceDialog(const std::vector<AdapterRecord>& adapters, int currentAdapter, bool windowed,
               const nibbla_platform::Direct3D& d3d);

  std::vector<std::string> adapterNames() const;
  std::vector<std::string> deviceNames() const;
  // "%ld x %ld x %ld": width, height, 32 or 16 bits.
  std::vector<std::string> modeNames() const;
  // "none" and "%d samples"; multiSampleTypes() gives the sample counts.
  std::vector<std::string> multiSampleNames() const;
  std::vector<int> multiSampleTypes() const;
  // Index of the stored type in the multisample list ("none" when absent).
  int multiSampleIndex() const;

  bool windowedEnabled() const;  // only when the device can render into a window
  bool modeListEnabled() const { return !m_choice.windowed; }
  bool multiSampleEnabled() const { return multiSampleTypes().size() > 1; }

  // Choosing an adapter selects its current device with that device's mode
  // and window flag; choosing a device takes its mode and window flag.
  void chooseAdapter(int index);
  void chooseDevice(int index);
  void chooseMode(int index);
  void chooseWindowed(bool windowed);
  void chooseMultiSample(int listIndex);

  const Choice& choice() const { return m_choice; }
  bool changed() const { return !(m_choice == m_initial); }
  // OK: stores the choice into the records and says whether anything
  // changed (OK without a change ends like Cancel).
  bool apply(std::vector<AdapterRecord>& adapters, int& currentAdapter, bool& windowed) const;

private:
  const DeviceRecord& device() const;
  nibbla_platform::Format checkFormat() const;

  const std::vector<AdapterRecord>& m_adapters;
  const nibbla_platform::Direct3D& m_d3d;
  Choice m_choice, m_initial;
};

} // namespace nibbla
