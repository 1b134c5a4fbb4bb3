/*
 * Keeps one receive ring per port between two flows of control: the port's reader delivers through
 * on_bytes and on_lost, while the link sends and takes bytes out with a time-out. The port's mutex
 * guards the ring, and a condition variable wakes a waiting read when bytes arrive or the line is
 * lost. A refused format or a failed write marks the line lost; sending then fails until the port
 * is removed and installed again, while bytes already received can still be read.
 */
#include "transfer/serial_driver.h"

#include "platform/clock.h"
#include "platform/serial.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace {

struct DriverPort {
    std::mutex lock;  // guards ring
    std::condition_variable arrived;
    ReceiveRing ring;
    SerialPort *serial = nullptr;  // touched by the main flow only
    std::string failure;
    std::string name;                   // device and setting of the last install
    std::atomic<uint64_t> sent{0};      // bytes written to the line since the install
    std::atomic<uint64_t> received{0};  // bytes handed over by the reader since the install
};

DriverPort ports[2];

DriverPort &port_of_index(int16_t port_index) { return ports[port_index == 1 ? 1 : 0]; }

DriverPort &port_of_number(int16_t port_number) { return ports[port_number == 2 ? 1 : 0]; }

// Runs f on the port's ring with the ring locked.
template <typename F>
auto with_ring(int16_t port_index, F f)
{
    // The mutex is not recursive, so f must not call another ring function of the same port.
    DriverPort &p = port_of_index(port_index);
    std::lock_guard<std::mutex> g(p.lock);
    return f(p.ring);
}

void on_bytes(void *ctx, const uint8_t *data, size_t n)
{
    auto *p = static_cast<DriverPort *>(ctx);
    {
        std::lock_guard<std::mutex> g(p->lock);
        for (size_t i = 0; i < n; ++i) ring_store(p->ring, data[i]);
        p->received += n;
    }
    p->arrived.notify_all();
}

void on_lost(void *ctx)
{
    auto *p = static_cast<DriverPort *>(ctx);
    {
        // Set under the lock, the flag cannot slip in between a waiting read's check and its wait,
        // where the wake-up would be missed.
        std::lock_guard<std::mutex> g(p->lock);
        p->ring.lost = true;
    }
    p->arrived.notify_all();
}

}  // namespace

int16_t ring_store(ReceiveRing &ring, uint8_t byte)
{
    if (ring.count >= ring.size) {
        ring.overflow = true;
        return 0;
    }
    ring.data[ring.head] = byte;
    ring.head = static_cast<uint16_t>(ring.head + 1 == ring.size ? 0 : ring.head + 1);
    ++ring.count;
    return 1;
}

int16_t ring_take(ReceiveRing &ring)
{
    // A stored byte of 0 gives the same result, so a caller that must tell them apart checks count
    // first under the same lock, as read_byte_timeout does.
    if (ring.count == 0) return 0;
    uint8_t byte = ring.data[ring.tail];
    ring.tail = static_cast<uint16_t>(ring.tail + 1 == ring.size ? 0 : ring.tail + 1);
    --ring.count;
    return byte;
}

void ring_clear(ReceiveRing &ring)
{
    ring.head = 0;
    ring.tail = 0;
    ring.count = 0;
    ring.overflow = false;
}

int16_t serial_install(int16_t port_number)
{
    DriverPort &p = port_of_number(port_number);
    if (p.serial) {
        p.failure.clear();
        return 1;
    }
    {
        // Reset before serial_open, as the reader it starts may call back before the open returns.
        // Bytes left in the ring stay there until a flush, which radio_handshake makes.
        std::lock_guard<std::mutex> g(p.lock);
        p.ring.lost = false;
        p.received = 0;
    }
    p.sent = 0;
    const int number = port_number == 2 ? 2 : 1;
    std::string path = serial_device_path(number);
    p.name = path + " (" + serial_device_setting(number) + ")";
    SerialOpen status;
    p.serial = serial_open(path.c_str(), SERIAL_RADIO_LINE, SerialReceiver{&p, on_bytes, on_lost}, &status, &p.failure);
    return p.serial ? 1 : 0;
}

const char *serial_install_failure(int16_t port_number) { return port_of_number(port_number).failure.c_str(); }

const char *serial_port_name(int16_t port_index) { return port_of_index(port_index).name.c_str(); }

int16_t serial_remove(int16_t port_number)
{
    DriverPort &p = port_of_number(port_number);
    if (!p.serial) return 0;
    bool restored = serial_close(p.serial);
    // Cleared even when the restore failed, so the port counts as not installed and can be
    // installed again.
    p.serial = nullptr;
    return restored ? 1 : 0;
}

int16_t serial_installed(int16_t port_index) { return port_of_index(port_index).serial ? 1 : 0; }

void uart_set_format(int16_t port_index, uint16_t divisor, uint8_t line_control)
{
    DriverPort &p = port_of_index(port_index);
    if (!p.serial) return;
    SerialLine line{};
    // Divisor 24 with line control 7 asks for 4800 baud, 8 data bits, 2 stop bits and no parity.
    // The caller gets no result for a refusal; it shows when the next uart_put_bytes finds the
    // line lost and returns 0.
    line.baud = divisor ? 115200 / divisor : 0;
    line.data_bits = 5 + (line_control & 3);
    line.stop_bits = (line_control & 4) ? 2 : 1;
    line.parity = !(line_control & 0x08) ? 'N' : (line_control & 0x10) ? 'E' : 'O';
    if (!serial_set_line(p.serial, line)) serial_mark_lost(port_index);
}

int16_t uart_put_bytes(int16_t port_index, const uint8_t *data, size_t n)
{
    DriverPort &p = port_of_index(port_index);
    if (!p.serial || serial_line_lost(port_index)) return 0;
    p.sent += n;  // counted as it goes out, so that a peer waits for it during the write
    if (serial_write(p.serial, data, n)) return 1;
    serial_mark_lost(port_index);
    return 0;
}

void serial_receive(int16_t port_index, const uint8_t *data, size_t n)
{
    on_bytes(&port_of_index(port_index), data, n);
}

void serial_mark_lost(int16_t port_index) { on_lost(&port_of_index(port_index)); }

uint64_t serial_bytes_sent(int16_t port_index) { return port_of_index(port_index).sent; }

uint64_t serial_bytes_received(int16_t port_index) { return port_of_index(port_index).received; }

int16_t serial_line_lost(int16_t port_index)
{
    return with_ring(port_index, [](ReceiveRing &r) -> int16_t { return r.lost ? 1 : 0; });
}

void ring_flush(int16_t port_index)
{
    with_ring(port_index, [](ReceiveRing &r) { ring_clear(r); });
}

int16_t ring_count(int16_t port_index)
{
    return with_ring(port_index, [](ReceiveRing &r) { return static_cast<int16_t>(r.count); });
}

int16_t ring_overflowed(int16_t port_index)
{
    return with_ring(port_index, [](ReceiveRing &r) -> int16_t { return r.overflow ? 1 : 0; });
}

int16_t ring_get(int16_t port_index)
{
    return with_ring(port_index, [](ReceiveRing &r) { return ring_take(r); });
}

int16_t read_byte_timeout(int16_t port_index, int16_t timeout_cs)
{
    DriverPort &p = port_of_index(port_index);
    const int64_t start = clock_now_centiseconds();
    std::unique_lock<std::mutex> g(p.lock);
    for (;;) {
        // Waiting bytes are handed out before a loss is looked at, so what arrived before a
        // hang-up is still delivered.
        if (p.ring.count > 0) return ring_take(p.ring);
        if (p.ring.lost) return -1;
        // Worked out again after each wake-up, so an early one does not lengthen the time-out.
        int64_t left_cs = timeout_cs - (clock_now_centiseconds() - start);
        if (left_cs <= 0) return -1;
        if (clock_is_host()) {
            p.arrived.wait_for(g, std::chrono::milliseconds(left_cs * 10));
        } else {
            // wait_for measures host time, so with another clock the pause is left to that clock.
            // The lock is released meanwhile, or on_bytes could store nothing until the pause
            // ends.
            g.unlock();
            clock_pause_milliseconds(left_cs * 10);
            g.lock();
        }
    }
}
