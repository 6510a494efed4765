#pragma once

#include <memory>

namespace orbika {

// What the graphics device keeps for one resource.
struct DeviceObject {
    virtual ~DeviceObject() = default;
};

// Something that lives in main memory and is copied to the graphics device when it is first drawn. It can be made,
// changed and destroyed without a graphics context: the device frees its own copy afterwards.
class GpuResource {
public:
    GpuResource() = default;
    GpuResource(const GpuResource&) {}
    GpuResource& operator=(const GpuResource& other) {
        if (&other != this) _deviceObject.reset();
        return *this;
    }

    // For the device alone.
    std::shared_ptr<DeviceObject>& DeviceSlot() const { return _deviceObject; }

protected:
    ~GpuResource() = default;

private:
    mutable std::shared_ptr<DeviceObject> _deviceObject;
};

}  // namespace orbika
