"""Runs a command in a small virtual machine that has a real ALSA sequencer
and a real Linux virtual console, neither of which this machine has.

The machine boots this machine's own kernel under qemu (TCG: no KVM is
needed), with an initramfs of busybox and the virtio and 9p modules, mounts
this machine's root read-only over 9p and switches into it, so the build
tree and every installed tool are where they are here. Inside, it loads the
sequencer's dummy client and the virtual raw MIDI ports, runs the command
in the directory it was started from, and powers off. The command's output
and exit status come back through a second, writable 9p share. A whole run
is bounded by a timeout: a machine that hangs is killed.

    python3 tests/vm/vm.py [--timeout=S] -- COMMAND...

exits with the command's status (125 when the machine itself failed)."""

import glob
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

# The modules that the initramfs loads, in this order, to mount the root.
ROOT_MODULES = [
    "virtio_ring", "virtio", "virtio_pci_modern_dev", "virtio_pci_legacy_dev", "virtio_pci",
    "9pnet", "9pnet_virtio", "netfs", "fscache", "9p",
]
# What the command gets: the sequencer, its Midi Through port and four
# virtual raw MIDI ports.
SOUND_MODULES = ["snd-seq-dummy", "snd-virmidi"]

INIT = """#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t devtmpfs dev /dev
for module in {modules}; do insmod /modules/$module.ko || echo "vm: cannot load $module"; done
mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=262144 root /root ||
  {{ echo "vm: cannot mount the root"; poweroff -f; }}
umount /proc
exec switch_root /root /bin/sh {stage}
"""

# The second stage runs in the machine's own root; it is this file's
# neighbour, read through the root share.
STAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vm_stage.sh")


class MachineMissing(Exception):
    """This machine lacks something the virtual machine needs."""


def kernel_version():
    """The newest kernel in /boot whose modules are installed."""
    versions = []
    for image in glob.glob("/boot/vmlinuz-*"):
        version = image[len("/boot/vmlinuz-"):]
        if os.path.isdir(f"/lib/modules/{version}/kernel"):
            versions.append(version)
    if not versions:
        raise MachineMissing("no kernel in /boot with its modules (linux-image-amd64)")
    return sorted(versions)[-1]


def find_module(version, name):
    """The path of the module's file, from the kernel's module list."""
    found = subprocess.run(["modinfo", "-k", version, "-n", name], capture_output=True, text=True)
    path = found.stdout.strip()
    if found.returncode != 0 or not path:
        raise MachineMissing(f"kernel {version} has no module {name}")
    return path


def write_initramfs(path, version):
    """An uncompressed newc archive: busybox, the root modules and /init."""
    busybox = shutil.which("busybox") or "/bin/busybox"
    if not os.path.exists(busybox):
        raise MachineMissing("busybox is not installed (busybox-static)")
    entries = [("dev", None, 0o40755), ("proc", None, 0o40755), ("root", None, 0o40755),
               ("bin", None, 0o40755), ("modules", None, 0o40755)]
    with open(busybox, "rb") as f:
        entries.append(("bin/busybox", f.read(), 0o100755))
    for name in ROOT_MODULES:
        module = find_module(version, name)
        data = open(module, "rb").read()
        if module.endswith(".xz"):
            data = subprocess.run(["xz", "-dc", module], capture_output=True, check=True).stdout
        elif module.endswith(".zst"):
            data = subprocess.run(["zstd", "-dc", module], capture_output=True, check=True).stdout
        entries.append((f"modules/{name}.ko", data, 0o100644))
    init = INIT.format(modules=" ".join(ROOT_MODULES), stage=shlex.quote(STAGE))
    entries.append(("init", init.encode(), 0o100755))
    with open(path, "wb") as out:
        for number, (name, data, mode) in enumerate(entries + [("TRAILER!!!", None, 0)], 1):
            data = data or b""
            encoded = name.encode() + b"\0"
            fields = [number, mode, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(encoded), 0]
            out.write(b"070701" + b"".join(b"%08X" % field for field in fields) + encoded)
            out.write(b"\0" * (-(110 + len(encoded)) % 4))
            out.write(data)
            out.write(b"\0" * (-len(data) % 4))


def show_new_output(path, shown, stream):
    """Writes what the command wrote since `shown` bytes to `stream`, if
    any; returns how much has been shown."""
    if stream is None or not os.path.exists(path):
        return shown
    with open(path, "rb") as f:
        f.seek(shown)
        data = f.read()
    stream.write(data.decode(errors="replace"))
    stream.flush()
    return shown + len(data)


def run(command, timeout=300, environment=None, stream=None):
    """Runs `command` (a list) in the machine, from the current directory.
    Returns (status, output): the command's status and what it wrote on
    standard output and error, together, which also go to `stream` as they
    come when one is given. Raises MachineMissing when the
    machine cannot be made here, and TimeoutError when it did not end."""
    qemu = shutil.which("qemu-system-x86_64")
    if not qemu:
        raise MachineMissing("qemu-system-x86_64 is not installed (qemu-system-x86)")
    version = kernel_version()
    with tempfile.TemporaryDirectory(prefix="bpmdelay-vm-") as work:
        share = os.path.join(work, "share")
        os.mkdir(share)
        initramfs = os.path.join(work, "initramfs")
        write_initramfs(initramfs, version)
        variables = {"PATH": "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
                     "HOME": "/run/tmp", "TMPDIR": "/run/tmp", "TMUX_TMPDIR": "/run/tmp",
                     "LANG": "C.UTF-8"}
        # The settings that tell the tests what to run go in with them.
        variables.update({name: value for name, value in os.environ.items()
                          if name.startswith("BPMDELAY_")})
        variables.update(environment or {})
        with open(os.path.join(share, "command"), "w") as f:
            f.write(f"cd {shlex.quote(os.getcwd())} || exit 125\n")
            for name, value in variables.items():
                f.write(f"export {name}={shlex.quote(value)}\n")
            f.write(f"modprobe -a {' '.join(SOUND_MODULES)} || echo 'vm: cannot load the sound modules'\n")
            f.write(shlex.join(command) + "\n")
        arguments = [
            qemu, "-accel", "tcg", "-cpu", "max", "-m", "1024", "-smp", "1",
            "-nographic", "-no-reboot", "-nic", "none", "-monitor", "none", "-serial", "stdio",
            "-kernel", f"/boot/vmlinuz-{version}", "-initrd", initramfs,
            "-append", "console=ttyS0 quiet panic=-1",
            "-virtfs", "local,path=/,mount_tag=root,security_model=none,readonly=on,multidevs=remap",
            "-virtfs", f"local,path={share},mount_tag=results,security_model=none",
        ]
        output_file = os.path.join(share, "output")
        console_file = os.path.join(work, "console")
        shown = 0
        with open(console_file, "wb") as console:
            machine = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=console,
                                       stderr=subprocess.STDOUT)
            end = time.monotonic() + timeout
            while machine.poll() is None and time.monotonic() < end:
                time.sleep(0.2)
                shown = show_new_output(output_file, shown, stream)
            if machine.poll() is None:
                machine.kill()
                machine.wait()
                raise TimeoutError(f"the virtual machine did not end within {timeout} s:\n"
                                   + open(console_file, errors="replace").read()[-3000:])
        shown = show_new_output(output_file, shown, stream)
        status_file = os.path.join(share, "status")
        output = open(output_file, errors="replace").read() if os.path.exists(output_file) else ""
        if not os.path.exists(status_file):
            console = open(console_file, errors="replace").read()
            return 125, output + "vm: the command did not run; the console said:\n" + console
        return int(open(status_file).read().strip() or 125), output


def main():
    arguments = sys.argv[1:]
    timeout = 300
    if arguments and arguments[0].startswith("--timeout="):
        timeout = float(arguments.pop(0).split("=", 1)[1])
    if arguments and arguments[0] == "--":
        arguments.pop(0)
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        status, _ = run(arguments, timeout, stream=sys.stdout)
    except (MachineMissing, TimeoutError) as failure:
        print(f"vm: {failure}", file=sys.stderr)
        return 125
    return status


if __name__ == "__main__":
    sys.exit(main())
