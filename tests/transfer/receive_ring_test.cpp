/*
 * Checks the receive ring at two levels: the bare ReceiveRing through store, take and clear, and
 * the driver's per-port rings through serial_receive and the ring_ calls. The port rings are
 * shared by the whole process, so those tests flush theirs before using them.
 */
#include "transfer/serial_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<ReceiveRing> ring_at(uint16_t index)
{
    auto ring = std::make_unique<ReceiveRing>();
    // Equal indexes describe an empty ring and a full one alike, so count has to tell them apart.
    ring->head = ring->tail = index;
    return ring;
}

TEST(ReceiveRing, WrapsHeadAndTailAtTheEndInArrivalOrder)
{
    // Two slots before the end: 0x11 and 0x22 fill them, 0x33 lands in slot 0 and head stops at 2.
    auto ring = ring_at(RECEIVE_RING_SIZE - 2);
    for (uint8_t b : {0x11, 0x22, 0x33, 0x44}) ASSERT_EQ(ring_store(*ring, b), 1);
    EXPECT_EQ(ring->count, 4);
    EXPECT_EQ(ring->head, 2);
    EXPECT_EQ(ring->data[RECEIVE_RING_SIZE - 1], 0x22);
    EXPECT_EQ(ring->data[0], 0x33);
    for (int want : {0x11, 0x22, 0x33, 0x44}) EXPECT_EQ(ring_take(*ring), want);
    EXPECT_EQ(ring->tail, 2);
    EXPECT_EQ(ring->count, 0);
    // An empty ring gives 0, just like a stored zero byte; read_byte_timeout uses -1 to keep the
    // two apart.
    EXPECT_EQ(ring_take(*ring), 0);  // empty
}

TEST(ReceiveRing, FullRingDropsTheNewByteAndKeepsTheOld)
{
    auto ring = ring_at(100);
    for (int i = 0; i < RECEIVE_RING_SIZE; ++i) ASSERT_EQ(ring_store(*ring, static_cast<uint8_t>(i)), 1);
    EXPECT_FALSE(ring->overflow);

    EXPECT_EQ(ring_store(*ring, 0xEE), 0);
    EXPECT_TRUE(ring->overflow);
    EXPECT_EQ(ring->count, RECEIVE_RING_SIZE);
    EXPECT_EQ(ring->head, ring->tail);
    EXPECT_EQ(ring->data[100], 0);  // the oldest byte was not overwritten

    // Taking the oldest byte frees one slot, so the next store succeeds although the overflow flag
    // is still set.
    EXPECT_EQ(ring_take(*ring), 0);
    EXPECT_EQ(ring_store(*ring, 0xEE), 1);
    EXPECT_TRUE(ring->overflow) << "the flag stays until the ring is cleared";
    for (int i = 1; i < RECEIVE_RING_SIZE; ++i) ASSERT_EQ(ring_take(*ring), i & 0xFF);
    EXPECT_EQ(ring_take(*ring), 0xEE);

    ring_clear(*ring);
    EXPECT_FALSE(ring->overflow);
    EXPECT_EQ(ring->head, 0);
    EXPECT_EQ(ring->tail, 0);
    EXPECT_EQ(ring->count, 0);
}

TEST(PortRing, WaitingByteIsReturnedEvenWithNoTimeout)
{
    ring_flush(0);
    EXPECT_EQ(read_byte_timeout(0, 0), -1);
    const uint8_t bytes[] = {0xE4, 0x00};
    serial_receive(0, bytes, 2);
    EXPECT_EQ(ring_count(0), 2);
    EXPECT_EQ(read_byte_timeout(0, 0), 0xE4);
    EXPECT_EQ(read_byte_timeout(0, 0), 0x00);  // a zero byte is a byte, not "nothing"
    EXPECT_EQ(read_byte_timeout(0, 5), -1);
}

TEST(PortRing, FlushEmptiesAndClearsTheOverflow)
{
    ring_flush(1);
    const uint8_t b = 7;
    // The <= stores one byte more than fits, and that last one raises the flag.
    for (int i = 0; i <= RECEIVE_RING_SIZE; ++i) serial_receive(1, &b, 1);
    EXPECT_EQ(ring_overflowed(1), 1);
    EXPECT_EQ(ring_count(1), static_cast<int16_t>(RECEIVE_RING_SIZE));
    ring_flush(1);
    EXPECT_EQ(ring_count(1), 0);
    EXPECT_EQ(ring_overflowed(1), 0);
    EXPECT_EQ(ring_get(1), 0);
}

TEST(PortRing, IndexOutsideZeroAndOneIsComOne)
{
    ring_flush(0);
    ring_flush(1);
    const uint8_t b = 'a';
    serial_receive(7, &b, 1);
    EXPECT_EQ(ring_count(0), 1);
    EXPECT_EQ(ring_count(1), 0);
    EXPECT_EQ(ring_get(-1), 'a');
}

}  // namespace
