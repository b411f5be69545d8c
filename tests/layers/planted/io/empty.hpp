// An empty layer of the planted tree.
