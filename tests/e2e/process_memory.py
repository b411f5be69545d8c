"""The memory a running process has used, as the kernel counts it."""


def peak_resident_kib(pid):
    """The process's own high-water mark of resident memory, in KiB. Read it
    while the process runs: the figure reported when a process ends counts
    the memory of whoever started it too."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for process {pid}")
