import Qt5Compat.GraphicalEffects

// SoftGlow's shader where the GPU draws; a file of its own so that the
// effects module (and its shader compiler) is loaded only there.
RectangularGlow {}
