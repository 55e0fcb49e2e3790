// Stand-ins for product windows that are not built yet; each is replaced where it is built.
