// A KCP peer on the kcp-go library that sends every message back with its bytes in reverse order.
//
// Usage: kcp_peer NODELAY RESEND NC. Standard input is a connected packet socket; the peer ends when it closes.
package main

import (
	"os"
	"strconv"
	"time"

	kcp "github.com/xtaci/kcp-go"
)

const conversation = 0x11223344

func argument(index int) int {
	value, err := strconv.Atoi(os.Args[index])
	if err != nil {
		panic(err)
	}
	return value
}

func main() {
	socket := os.Stdin
	peer := kcp.NewKCP(conversation, func(datagram []byte, size int) { socket.Write(datagram[:size]) })
	peer.NoDelay(argument(1), 10, argument(2), argument(3))
	peer.WndSize(128, 128)

	datagrams := make(chan []byte, 1024)
	go func() {
		for {
			datagram := make([]byte, 2048)
			size, err := socket.Read(datagram)
			if err != nil {
				os.Exit(0)
			}
			datagrams <- datagram[:size]
		}
	}()

	ticks := time.Tick(2 * time.Millisecond)
	for {
		select {
		case datagram := <-datagrams:
			if peer.Input(datagram, true, false) < 0 {
				panic("a datagram was refused")
			}
		case <-ticks:
			peer.Update()
		}
		for peer.PeekSize() > 0 {
			message := make([]byte, peer.PeekSize())
			peer.Recv(message)
			for i, j := 0, len(message)-1; i < j; i, j = i+1, j-1 {
				message[i], message[j] = message[j], message[i]
			}
			peer.Send(message)
		}
	}
}
