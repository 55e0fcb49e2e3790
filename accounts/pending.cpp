// Stand-ins for accounts steps that are not built yet; each is replaced where it is built.
