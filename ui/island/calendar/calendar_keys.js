.pragma library

// The keys that walk the calendar's days, as in any calendar grid: Left and
// Right a day, Home and End the first and last day, Page Up and Page Down
// the same day of the month before or after (or that month's last day).

// The strip: `days` is the day of the month of each cell, in date order.
// Returns the cell that the key leads to from `at`, or -1 for a key that
// is not one of them.
function strip_target(days, at, key) {
    const last = days.length - 1
    if (last < 0)
        return -1
    switch (key) {
    case Qt.Key_Left: return Math.max(0, at - 1)
    case Qt.Key_Right: return Math.min(last, at + 1)
    case Qt.Key_Home: return 0
    case Qt.Key_End: return last
    case Qt.Key_PageUp: return month_before(days, at)
    case Qt.Key_PageDown: return month_after(days, at)
    }
    return -1
}

function month_before(days, at) {
    let first = at
    while (first > 0 && days[first] !== 1)
        --first
    if (first === 0)
        return 0
    // The cell before the 1st is the last day of the month before: its
    // number is that month's length.
    const length = days[first - 1]
    return Math.max(0, first - length + Math.min(days[at], length) - 1)
}

function month_after(days, at) {
    let next = at + 1
    while (next < days.length && days[next] !== 1)
        ++next
    if (next >= days.length)
        return days.length - 1
    let end = next + 1
    while (end < days.length && days[end] !== 1)
        ++end
    const length = end < days.length ? end - next : 31
    return Math.min(days.length - 1, next + Math.min(days[at], length) - 1)
}

// The picker's month: `length` days. Returns {day} within the month, or
// {month: -1 | 1, day} for a step into the month before or after (`day` 0
// there meaning its last day), or null for a key that is not one of them.
function grid_target(day, length, key) {
    switch (key) {
    case Qt.Key_Left: return day > 1 ? { day: day - 1 } : { month: -1, day: 0 }
    case Qt.Key_Right: return day < length ? { day: day + 1 } : { month: 1, day: 1 }
    case Qt.Key_Up: return day > 7 ? { day: day - 7 } : { day: day }
    case Qt.Key_Down: return day + 7 <= length ? { day: day + 7 } : { day: day }
    case Qt.Key_Home: return { day: 1 }
    case Qt.Key_End: return { day: length }
    case Qt.Key_PageUp: return { month: -1, day: day }
    case Qt.Key_PageDown: return { month: 1, day: day }
    }
    return null
}
