#!/bin/sh
# The virtual machine's second stage, in the root read over 9p: the kernel's
# file systems, a writable /run (with /run/tmp for temporary files; the
# host's /tmp stays in sight, since the checkout under test may live there),
# the results share, then the command that the host wrote there, whose output
# and status go back to it.
mount -t proc proc /proc || echo "vm: no /proc"; grep -c . /proc/mounts
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs run /run
mkdir /run/tmp /run/results
if mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144 results /run/results; then
  /bin/sh /run/results/command >/run/results/output 2>&1 </dev/null
  echo $? >/run/results/status
  sync
else
  echo "vm: cannot mount the results share"
fi
echo o >/proc/sysrq-trigger
sleep 5
