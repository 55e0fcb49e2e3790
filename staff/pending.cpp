// Stand-ins for staff and time-clock windows that are not built yet; each is replaced where it
// is built.
