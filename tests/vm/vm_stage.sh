#!/bin/sh
# The virtual machine's second stage, in the root read over 9p: the kernel's
# file systems, a writable /tmp and /run, the results share, then the
# command that the host wrote there, whose output and status go back to it.
mount -t proc proc /proc || echo "vm: no /proc"; grep -c . /proc/mounts
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmp /tmp
mount -t tmpfs run /run
mkdir /tmp/results
if mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144 results /tmp/results; then
  /bin/sh /tmp/results/command >/tmp/results/output 2>&1 </dev/null
  echo $? >/tmp/results/status
  sync
else
  echo "vm: cannot mount the results share"
fi
echo o >/proc/sysrq-trigger
sleep 5
