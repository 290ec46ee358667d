#pragma once
// Whether any camera of the machine is in use.
namespace lumox::platform {

class Camera {
public:
    virtual ~Camera() = default;
    // True while some process of this user holds a video capture device open.
    virtual bool in_use() = 0;
};

}  // namespace lumox::platform
