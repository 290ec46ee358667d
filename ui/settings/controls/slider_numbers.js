.pragma library

// Whole numbers for the sliders: nearest, halves away from zero (Math.round
// alone takes -2.5 to -2), saturated to the 32-bit range, not-a-number 0.
function round_away(v) {
    if (isNaN(v))
        return 0
    const r = v < 0 ? -Math.round(-v) : Math.round(v)
    return Math.min(Math.max(r, -2147483648), 2147483647)
}
